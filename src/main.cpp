#include "console/terminal_console.h"
#include "flow/driver.h"
#include "flow/program.h"

int main() {
  quorvist::TerminalConsole console;
  quorvist::Program program(console);
  int status = quorvist::runProgram(program);
  console.finish();
  return status;
}
