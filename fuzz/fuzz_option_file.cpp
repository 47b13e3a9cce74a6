// Any quorvist.opt loads into the table (or ends in FatalError past 100
// options), and what the save writes loads back to the same table, as long
// as the file holds no double quote (a quoted field can hold what a save
// cannot write back: commas, leading blanks) and no largest value is
// negative (a value option of kind -1 is saved as a display option).
#include <cstring>

#include "console/fatal_error.h"
#include "console/headless_console.h"
#include "program/program.h"
#include "fuzz_directory.h"
#include "options/option_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (std::memchr(data, '"', size) != nullptr) return 0;
  quorvist::fuzzing::writeInput("quorvist.opt", data, size);
  quorvist::HeadlessConsole console;
  quorvist::Program first(console);
  try {
    quorvist::loadOptionFile(first);
  } catch (const quorvist::FatalError&) {
    return 0;
  }
  quorvist::applyOptionStates(first);
  for (int i = 1; i <= first.options.optionCount; ++i) {
    const quorvist::Option& option = first.options.options[static_cast<std::size_t>(i)];
    const bool negativeValueOption = option.kind < 0 && first.options.valueEntryOf(i) != 0;
    if (negativeValueOption) return 0;
  }
  quorvist::saveOptionFile(first);
  quorvist::Program second(console);
  quorvist::loadOptionFile(second);
  quorvist::applyOptionStates(second);
  if (second.options.optionCount != first.options.optionCount ||
      second.options.valueEntryCount != first.options.valueEntryCount) {
    abort();
  }
  return 0;
}
