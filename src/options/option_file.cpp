/*
 * Carries the option table between memory and quorvist.opt. Loading hands each field to a reader
 * that defines an option, takes in states, values or the pause setting, or stops at the end
 * marker; saving builds the same fields from the table, one per line. Options and value entries
 * are numbered from 1 and their counts grow as fields are read, so the option lines have to come
 * before the states and values. Loading leaves the states as text, and applyOptionStates has to
 * turn them into marks before a save, which writes from the marks.
 */
#include "options/option_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "console/fatal_error.h"
#include "console/file_store.h"
#include "console/file_writing.h"
#include "console/number_text.h"
#include "console/screen.h"
#include "console/text_files.h"
#include "console/text_ops.h"
#include "program/option_table.h"

namespace quorvist {

namespace {

constexpr const char* kFileName = "quorvist.opt";
constexpr const char* kEndMarker = "ENDOFLINE";

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

/// A number from the file as a 16-bit table cell: rounded, and held at the
/// cell's bounds when it lies outside them.
std::int16_t cellValue(double value) {
  const long rounded = roundHalfEven(value);
  return static_cast<std::int16_t>(std::clamp<long>(rounded, std::numeric_limits<std::int16_t>::min(),
                                                    std::numeric_limits<std::int16_t>::max()));
}

/// "val=": the k-th number ended by "/" is the value of entry k, for the
/// entries defined so far; anything beyond them is ignored.
void readValueLine(OptionTable& table, const std::string& field) {
  // Four skips "val=". With two entries defined, "val=5/10/" stores 5 in entry 1 and 10 in entry
  // 2; digits with no "/" behind them are dropped.
  std::size_t start = 4;
  int entry = 1;
  for (std::size_t j = 4; j < field.size() && entry <= table.valueEntryCount; ++j) {
    if (field[j] != '/') continue;
    table.valueEntries[entry].value = cellValue(toValue(std::string_view(field).substr(start, j - start)));
    ++entry;
    start = j + 1;
  }
}

/// Any other field: the next option. The first "!" or "/" gives its kind.
void defineOption(OptionTable& table, const std::string& field) {
  // Tested before the increment, so the last option gets number kMaxOptions.
  if (table.optionCount == OptionTable::kMaxOptions) {
    throw FatalError("quorvist.opt defines more than 100 options");
  }
  Option& option = table.options[++table.optionCount];
  const auto marker = field.find_first_of("!/");
  if (marker == std::string::npos) {
    option.switchText = field;
    option.kind = 0;
  } else if (field[marker] == '!') {
    // Cuts the last character, which is the "!" in the lines optionLine writes.
    option.switchText = leftPart(field, static_cast<long>(field.size()) - 1);
    option.kind = -1;
  } else {
    option.switchText = field.substr(0, marker);
    // middlePart counts from 1 and find_first_of from 0, so marker + 2 is the character after the
    // "/": in "-sr/4410" the marker is 3 and the text from position 5 is 4410.
    option.kind = cellValue(toValue(middlePart(field, static_cast<long>(marker) + 2, 4)));
    ValueEntry& entry = table.valueEntries[++table.valueEntryCount];
    entry.owner = static_cast<std::int16_t>(table.optionCount);
    entry.value = 0;
  }
}

/// Handles one field; false when reading is to stop.
bool readOptionField(OptionTable& table, int& pausePromptOn, const std::string& field) {
  if (field == kEndMarker) return false;
  if (startsWith(field, "opt=")) {
    table.optionStateText = leftPart(middlePart(field, 5), table.optionCount);
  } else if (startsWith(field, "sfps=")) {
    pausePromptOn = static_cast<int>(roundHalfEven(toValue(middlePart(field, 6, 1))));
  } else if (startsWith(field, "val=")) {
    readValueLine(table, field);
  } else {
    defineOption(table, field);
  }
  return true;
}

/// The switch line of option i as the file keeps it.
std::string optionLine(const OptionTable& table, int i) {
  const Option& option = table.options[i];
  if (option.kind == -1) return option.switchText + "!";
  std::string line = option.switchText;
  for (int k = 1; k <= table.valueEntryCount; ++k) {
    // Starts at the second character of the number's text and takes at most four, as many as
    // defineOption reads back.
    if (table.valueEntries[k].owner == i) (line += '/') += middlePart(numberText(option.kind), 2, 4);
  }
  return line;
}

std::vector<std::string> fileLines(const OptionTable& table, int pausePromptOn) {
  std::vector<std::string> lines;
  std::string states = "opt=";
  for (int i = 1; i <= table.optionCount; ++i) {
    lines.push_back(optionLine(table, i));
    states += table.options[i].mark == " " ? "-" : "X";
  }
  lines.push_back(states);
  std::string values = "val=";
  for (int k = 1; k <= table.valueEntryCount; ++k) {
    values += trimmedNumberText(table.valueEntries[k].value) + "/";
  }
  lines.push_back(values);
  lines.push_back("sfps=" + trimmedNumberText(pausePromptOn));
  lines.push_back(kEndMarker);
  return lines;
}

}  // namespace

void loadOptionFile(OptionTable& table, int& pausePromptOn, TextFiles& files, Screen& screen) {
  files.close(1);
  screen.print("Processing:  QUORVIST.OPT         ", LineEnd::stay);
  files.openForReading(1, kFileName);
  table.optionCount = 0;
  table.valueEntryCount = 0;
  // The end marker is optional: the end of the file stops the loop too.
  while (!files.atEnd(1) && readOptionField(table, pausePromptOn, files.readField(1))) {
  }
}

void applyOptionStates(OptionTable& table) {
  for (int i = 1; i <= table.optionCount; ++i) {
    // Any state but "-" ticks the option.
    table.options[i].mark = std::string(middlePart(table.optionStateText, i, 1) == "-" ? " " : "X");
  }
}

bool saveOptionFile(const OptionTable& table, int pausePromptOn, FileStore& store) {
  std::string content;
  for (const std::string& line : fileLines(table, pausePromptOn)) (content += line) += "\r\n";
  const std::string name = store.nameOf(kFileName);
  if (store.replace(name, content)) return true;
  // errno is read before another call could change it; only EACCES is the read-only case that
  // returns false.
  if (errno == EACCES) return false;
  throw writeFailure("replace", name);
}

}  // namespace quorvist
