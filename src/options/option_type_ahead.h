#pragma once

namespace quorvist {

struct OptionTable;
struct ProgramState;

/// A letter or digit typed on the option panel. The key joins the search
/// text, and the first option whose switch text, from its second character
/// on (the dash takes no part), begins with the search text in any letter
/// case becomes `currentOption`. When none does, the first option whose
/// second character is the key starts a new search with the key alone;
/// when none does either, the search is cleared and the cursor stays. The
/// search always begins at option 1.
void jumpToOption(ProgramState& state, const OptionTable& table, char key);

}  // namespace quorvist
