#include <iostream>

#include "command_line.h"
#include "console/terminal_console.h"
#include "flow/driver.h"
#include "flow/program.h"

int main(int argc, char** argv) {
  const quorvist::CommandLine commandLine = quorvist::parseCommandLine({argv + 1, argv + argc});
  if (commandLine.request != quorvist::CommandLineRequest::run) {
    return quorvist::answerCommandLine(commandLine, std::cout, std::cerr);
  }
  quorvist::TerminalConsole console;
  quorvist::Program program(console);
  int status = quorvist::runProgram(program);
  console.finish();
  return status;
}
