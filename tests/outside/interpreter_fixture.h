#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "console/headless_console.h"
#include "mame/mame_runner.h"
#include "outside/command_interpreter.h"
#include "support/program_harness.h"
#include "support/scoped_variable.h"
#include "support/scratch_directory.h"

namespace quorvist::testing {

/// Files to lay out before a command: path -> exact content; a path ending
/// in '/' is a directory.
using FileSet = std::vector<std::pair<std::string, std::string>>;

inline void layOut(const FileSet& files) {
  for (const auto& [path, content] : files) {
    if (path.ends_with('/')) {
      std::filesystem::create_directories(path);
    } else {
      writeFile(path, content);
    }
  }
}

/// Lines joined with CR LF line ends, as the utilities write them.
inline std::string crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

/// An executable file (a script with its shebang line).
inline void writeProgram(const std::filesystem::path& path, const std::string& script) {
  writeFile(path, script);
  std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
}

/// A command with its arguments, its output into `output` (empty: not
/// redirected) and its input from `input` (empty: none).
inline Command commandOf(std::string program, std::vector<std::string> arguments = {},
                         std::string output = {}, std::string input = {}) {
  return Command{.program = std::move(program),
                 .arguments = std::move(arguments),
                 .input = std::move(input),
                 .output = std::move(output),
                 .pagedByMore = false};
}

/// The interpreter on a headless console, in a scratch directory, with
/// MAME plugged in as the program plugs it in (found in the directory and
/// on PATH only, as each test sets them).
class InterpreterTest : public ::testing::Test {
 protected:
  InterpreterTest() { interpreter.addRunner(mame); }

  void run(const Command& command) { interpreter.run(command); }
  /// Screen row r without its trailing blanks.
  std::string row(int r) const {
    std::string text = console.screen().rowText(r);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  /// Rows 1 to n, trailing blanks dropped.
  std::vector<std::string> rows(int n) const {
    std::vector<std::string> shown;
    for (int r = 1; r <= n; ++r) shown.push_back(row(r));
    return shown;
  }

  ScratchDirectory scratch;
  HeadlessConsole console;
  CommandInterpreter interpreter{console};
  MameRunner mame{interpreter.starter(), ""};
};

}  // namespace quorvist::testing
