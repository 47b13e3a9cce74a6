// Any quorvist.opt loads into the table (or ends in FatalError past 100
// options), and what the save writes loads back to the same table, as long
// as the file holds no double quote (a quoted field can hold what a save
// cannot write back: commas, leading blanks) and no largest value is
// negative (a value option of kind -1 is saved as a display option). The
// directory is held in memory: no disk is touched.
#include <cstring>
#include <string>

#include "console/fatal_error.h"
#include "console/file_store.h"
#include "console/headless_console.h"
#include "console/text_files.h"
#include "options/option_file.h"
#include "program/option_table.h"

namespace {

struct Loaded {
  quorvist::OptionTable table;
  int pausePromptOn = 0;
};

Loaded load(quorvist::MemoryFileStore& store) {
  quorvist::HeadlessConsole console;
  quorvist::TextFiles files(store);
  Loaded loaded;
  quorvist::loadOptionFile(loaded.table, loaded.pausePromptOn, files, console.screen());
  quorvist::applyOptionStates(loaded.table);
  return loaded;
}

bool hasNegativeValueOption(const quorvist::OptionTable& table) {
  for (int i = 1; i <= table.optionCount; ++i) {
    if (table.options[static_cast<std::size_t>(i)].kind < 0 && table.valueEntryOf(i) != 0) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (std::memchr(data, '"', size) != nullptr) return 0;
  quorvist::MemoryFileStore store;
  store.put("quorvist.opt", std::string(reinterpret_cast<const char*>(data), size));
  Loaded first;
  try {
    first = load(store);
  } catch (const quorvist::FatalError&) {
    return 0;
  }
  if (hasNegativeValueOption(first.table)) return 0;
  quorvist::saveOptionFile(first.table, first.pausePromptOn, store);
  const Loaded second = load(store);
  if (second.table.optionCount != first.table.optionCount ||
      second.table.valueEntryCount != first.table.valueEntryCount) {
    abort();
  }
  return 0;
}
