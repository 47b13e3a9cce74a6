#include <iostream>
#include <string_view>

#include "terminal/terminal_console.h"
#include "flow/driver.h"
#include "program/program.h"
#include "setup/mame_directory_setup.h"

int main(int argc, char** argv) {
  if (argc >= 2 && argc <= 3 && std::string_view(argv[1]) == "--setup") {
    return quorvist::setUpMameDirectory({argc == 3 ? argv[2] : ".", quorvist::defaultViewers()}, std::cout,
                                        std::cerr);
  }
  quorvist::TerminalConsole console;
  quorvist::Program program(console);
  int status = quorvist::runProgram(program);
  console.finish();
  return status;
}
