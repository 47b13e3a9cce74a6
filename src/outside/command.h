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
/// nothing here is ever parsed for them. A built-in takes an argument as a
/// DOS pattern unless it is listed in `literals`: a name from outside (a
/// short name, a ROM set) given as
///   Command{.program = "del", .arguments = {"cfg\\" + name + ".cfg"}, .output = "NUL:",
///           .literals = {0}}
/// names that one entry even when it holds '*' or '?', and is never a switch.
struct Command {
  std::string program{};                 ///< "dir", "copy", "pictview.exe", ...
  std::vector<std::string> arguments{};  ///< one piece each, passed as they are
  std::string input{};                   ///< "< file"; empty for none
  std::string output{};                  ///< "> file" or "> NUL:"; empty for none
  bool pagedByMore = false;              ///< "| more"
  bool errorsPaged = false;              ///< "2>&1 | more": standard error in the same pipe
  std::vector<std::size_t> literals{};   ///< indices of arguments that are names, not patterns

  /// True when argument `index` is a name to be taken exactly.
  bool isLiteral(std::size_t index) const;

  /// The DOS text of the command: the program, each argument after one
  /// blank (literal or not), then " < input", " > output" and " | more" (" 2>&1 | more") where present.
  std::string text() const;

  /// The game command line of a launch: split into words at blanks, the
  /// first word the program; nothing else in it is interpreted.
  static Command fromWords(std::string_view commandLine);
};

}  // namespace quorvist
