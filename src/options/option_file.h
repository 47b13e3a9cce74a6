#pragma once

namespace quorvist {

class FileStore;
class Screen;
class TextFiles;
struct OptionTable;

/// Reads quorvist.opt into the option table and the pause setting
/// (start-up, first start only), printing its line of the start-up listing.
void loadOptionFile(OptionTable& table, int& pausePromptOn, TextFiles& files, Screen& screen);
/// Turns the stored states into tick marks.
void applyOptionStates(OptionTable& table);
/// Writes the whole table and the pause setting back to quorvist.opt in
/// the store (F1 on the option panel), replacing it in one step; where it
/// is a link, the file it leads to. False, the file as it was, when the
/// user may not write it (read-only): the program goes on. Any other
/// failure throws FatalError with its cause.
bool saveOptionFile(const OptionTable& table, int pausePromptOn, FileStore& store);

}  // namespace quorvist
