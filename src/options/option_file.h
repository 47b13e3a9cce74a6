#pragma once

namespace quorvist {

class Screen;
class TextFiles;
struct OptionTable;

/// Reads quorvist.opt into the option table and the pause setting
/// (start-up, first start only), printing its line of the start-up listing.
void loadOptionFile(OptionTable& table, int& pausePromptOn, TextFiles& files, Screen& screen);
/// Turns the stored states into tick marks.
void applyOptionStates(OptionTable& table);
/// Writes the whole table and the pause setting back to quorvist.opt (F1
/// on the option panel).
void saveOptionFile(const OptionTable& table, int pausePromptOn);

}  // namespace quorvist
