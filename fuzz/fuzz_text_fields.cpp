// readLine, readField and atEnd on any bytes: never past the end, never a
// crash, and every read makes progress. The file is held in memory.
#include <string>

#include "console/file_store.h"
#include "console/text_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvist::MemoryFileStore store;
  store.put("input.txt", std::string(reinterpret_cast<const char*>(data), size));
  quorvist::TextFiles files(store);
  files.openForReading(1, "INPUT.TXT");
  files.openForReading(2, "input.txt");
  while (!files.atEnd(1)) files.readField(1);
  while (!files.atEnd(2)) files.readLine(2);
  return 0;
}
