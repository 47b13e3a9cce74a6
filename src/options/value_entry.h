#pragma once

namespace quorvist {

struct Program;

/// Space on the option panel, right after the mark of `currentOption`
/// changed. For an option of kind 0 or below it changes nothing and
/// returns false at once. For a value option it returns true, and the
/// option panel is then to be entered anew: a ticked option first asks for
/// its number (prompt in rows 19 to 22 of the right-hand column, digits
/// typed into row 6 from column 32, as many positions as the largest value
/// has digits, refused keys beeping, Delete moving back, Enter or the last
/// position ending it) and stores it in the option's value entry, "-sr"
/// held between 500 and 4410; an unticked one keeps its value. Either way
/// `keptOption` becomes `currentOption` and colour 15 on 0 is current.
bool enterOptionValue(Program& program);

}  // namespace quorvist
