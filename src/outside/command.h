#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvist {

/// A command for the interpreter, built from parts, for example
///   Command{.program = "dir", .arguments = {"/b", "/o:n", "/-p", path + "\\*.zip"},
///           .output = "compre1.txt"}
/// Outside text (a ROM path, an archive name, a short name) is always one
/// argument, so it can never add a redirection, a pipe or a second command:
/// nothing here is ever parsed for them.
struct Command {
  std::string program{};                 ///< "dir", "copy", "mame", "mame.exe", ...
  std::vector<std::string> arguments{};  ///< one piece each, passed as they are
  std::string input{};                   ///< "< file"; empty for none
  std::string output{};                  ///< "> file" or "> NUL:"; empty for none
  bool pagedByMore = false;              ///< "| more"

  /// The DOS text of the command: the program, each argument after one
  /// blank, then " < input", " > output" and " | more" where present.
  std::string text() const;

  /// The game command line of a launch: split into words at blanks, the
  /// first word the program; nothing else in it is interpreted.
  static Command fromWords(std::string_view commandLine);
};

}  // namespace quorvist
