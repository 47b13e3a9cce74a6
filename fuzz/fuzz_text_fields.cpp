// readLine, readField and atEnd on any bytes: never past the end, never a
// crash, and every read makes progress.
#include "console/fatal_error.h"
#include "console/text_files.h"
#include "fuzz_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvist::fuzzing::writeInput("input.txt", data, size);
  quorvist::TextFiles files;
  files.openForReading(1, "input.txt");
  files.openForReading(2, "input.txt");
  while (!files.atEnd(1)) files.readField(1);
  while (!files.atEnd(2)) files.readLine(2);
  return 0;
}
