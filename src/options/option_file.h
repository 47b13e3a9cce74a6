#pragma once

namespace quorvist {

struct Program;

/// Reads quorvist.opt into the option table (start-up, first start only).
void loadOptionFile(Program& program);
/// Turns the stored states into tick marks.
void applyOptionStates(Program& program);
/// Writes the whole table back to quorvist.opt (F1 on the option panel).
void saveOptionFile(Program& program);

}  // namespace quorvist
