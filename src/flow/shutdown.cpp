/*
 * Ends the program, either normally or after a failure. The normal way runs an exit effect,
 * deletes the scratch files and prints the farewell; startSequence enters it at the shutdown step
 * when MAME is missing. After an exception runProgram has already left the step loop, so it calls
 * causeWithAdvice and fatalErrorHandler itself. Deletion and advice share one list of names, so a
 * new scratch file has to be added just there.
 */
#include "flow/shutdown.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "console/number_text.h"
#include "flow/exit_effects.h"
#include "program/panel_drawing.h"
#include "program/program.h"
#include "quorvist_version.h"

namespace quorvist {

namespace {

const std::string kFarewell =
    std::string("Thank you very much for using QUORVIST v") + kVersionText + "!  Come back again REAL soon!";
constexpr const char* kContactAddress = "help@quorvist.example";

/// The names "<stem>1.txt" to "<stem>10.txt": one per ROM directory.
std::vector<std::string> perDirectoryNames(const std::string& stem) {
  std::vector<std::string> names;
  for (int n = 1; n <= 10; ++n) names.push_back(stem + trimmedNumberText(n) + ".txt");
  return names;
}

/// The scratch files the program makes, in the order they are deleted:
/// only these exact names, so a user's own file that merely looks alike
/// (have_notes.txt) stays.
std::vector<std::vector<std::string>> scratchFileGroups() {
  // Each inner list becomes one del command in deleteScratchFiles. This one holds 13 names, the
  // three here and have1.txt to have10.txt.
  std::vector<std::string> haveFiles{"havelst.txt", "havelst1.txt", "havelist.txt"};
  for (const auto& name : perDirectoryNames("have")) haveFiles.push_back(name);
  return {
      {"mamefull.txt"},
      {"output.txt"},
      haveFiles,
      perDirectoryNames("compre"),
      perDirectoryNames("uncomp"),
      {"dirlist1.txt", "dirlist2.txt"},
      {"namelist.txt"},
  };
}

bool exists(const std::string& name) {
  std::error_code error;
  // symlink_status does not follow links, so a dangling link counts as present. The error_code
  // form does not throw for file-system errors, and an error other than "not found" also counts as
  // present.
  return std::filesystem::symlink_status(name, error).type() != std::filesystem::file_type::not_found;
}

}  // namespace

std::string causeWithAdvice(const std::string& cause) {
  std::string advice = cause;
  if (!exists("quorvist.opt") || !exists("quorvist.pat")) {
    advice += "; this is no MAME directory: quorvist --setup DIR makes one";
  }
  std::string left;
  for (const auto& names : scratchFileGroups()) {
    for (const std::string& name : names) {
      // Names are joined by single blanks, for example "output.txt dirlist1.txt".
      if (exists(name)) left += (left.empty() ? "" : " ") + name;
    }
  }
  if (!left.empty()) advice += "; scratch files left here: " + left;
  return advice;
}

Step exitProgram(Program& program) {
  program.screen.setColour(7, 0);
  // A draw of 0.5 gives 2.5, cut to 2, so effect 3. The factor 5 must match the size of
  // runExitEffect's table, which throws for a higher number.
  const int n = static_cast<int>(integerPart(program.random.randomUnit() * 5)) + 1;
  runExitEffect(program, n);
  return Step::shutdown;
}

void deleteScratchFiles(Program& program) {
  for (const auto& names : scratchFileGroups()) {
    // Each is the name of a file the program made, taken exactly.
    Command command{.program = "del", .arguments = names, .input = {}, .output = "NUL:"};
    for (std::size_t i = 0; i < names.size(); ++i) command.literals.push_back(i);
    program.runCommand(command);
    program.screen.clearScreen();
  }
}

Step shutdown(Program& program) {
  Screen& screen = program.screen;
  // The deletions come first because they clear the screen after each group and would wipe the
  // messages printed below.
  deleteScratchFiles(program);
  screen.print(program.state.exitMessage);
  screen.print(kFarewell);
  screen.print("");
  program.exitStatus = 0;
  return Step::end;
}

// It returns no Step, since the loop has already been left. The scratch files stay, and
// causeWithAdvice names them for the user.
void fatalErrorHandler(Program& program) {
  resetScreen(program);
  Screen& screen = program.screen;
  screen.print("A serious (or not so serious) error has occurred.  Please make sure your   ");
  screen.print("files are where they should be and try again!  If problems persist, contact");
  screen.print(std::string("me at ") + kContactAddress + " and I'll try to help.");
  program.exitStatus = 1;
}

}  // namespace quorvist
