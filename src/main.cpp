#include "terminal/terminal_console.h"
#include "flow/driver.h"
#include "program/program.h"

int main() {
  quorvist::TerminalConsole console;
  quorvist::Program program(console);
  int status = quorvist::runProgram(program);
  console.finish();
  return status;
}
