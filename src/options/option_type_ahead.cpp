#include "options/option_type_ahead.h"

#include <string>

#include "console/text_ops.h"
#include "program/option_table.h"
#include "program/program_state.h"

namespace quorvist {

namespace {

/// The first option whose switch text, from its second character, holds
/// the text in its next `length` characters in any letter case; 0 when
/// none does.
int firstOptionStartingWith(const OptionTable& table, const std::string& text, long length) {
  const std::string wanted = upper(text);
  for (int i = 1; i <= table.optionCount; ++i) {
    if (upper(middlePart(table.options[static_cast<std::size_t>(i)].switchText, 2, length)) == wanted)
      return i;
  }
  return 0;
}

}  // namespace

void jumpToOption(ProgramState& state, const OptionTable& table, char key) {
  state.searchLength += 1;
  state.searchText += key;
  if (const int found = firstOptionStartingWith(table, state.searchText, state.searchLength)) {
    state.currentOption = found;
    return;
  }
  if (const int found = firstOptionStartingWith(table, std::string(1, key), 1)) {
    state.searchLength = 1;
    state.searchText = std::string(1, key);
    state.currentOption = found;
    return;
  }
  state.searchLength = 0;
  state.searchText.clear();
}

}  // namespace quorvist
