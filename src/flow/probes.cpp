#include "flow/probes.h"

#include <string>
#include <utility>
#include <vector>

#include "console/text_ops.h"
#include "program/program.h"
#include "program/start_up_listing.h"

namespace quorvist {

namespace {

constexpr const char* kMameMissing = "MAME.EXE not found!!!";
/// The length of a first field that tells MAME did not run.
constexpr std::size_t kNotRunFieldLength = 12;

/// Runs the command with its output into output.txt and opens that on
/// channel 1.
void runIntoOutput(Program& program, std::string name, std::vector<std::string> arguments) {
  program.runCommand(Command{
      .program = std::move(name), .arguments = std::move(arguments), .input = {}, .output = "output.txt"});
  program.files.openForReading(1, "output.txt");
}

}  // namespace

void probeViewer(Program& program) {
  program.files.close(1);
  program.screen.print("Checking:    PNG SNAP Viewing:    ", LineEnd::stay);
  runIntoOutput(program, "dir", {"pictview.exe", "/-p", "/b"});
  if (program.files.atEnd(1)) {
    program.screen.print("DISABLED");
  } else {
    program.screen.print("ENABLED");
    program.state.viewerPresent = 1;
  }
}

bool probeMameVersion(Program& program) {
  program.files.close(1);
  program.screen.print(blanks(kLabelIndent) + "MAME Version Number: ", LineEnd::stay);
  runIntoOutput(program, "mame", {"-?"});
  // No output at all means no MAME could be run: say so, as for the
  // 12-character sign below.
  if (program.files.atEnd(1)) {
    program.state.exitMessage = kMameMissing;
    return false;
  }
  const std::string field = program.files.readField(1);
  if (field.size() == kNotRunFieldLength) {
    program.state.exitMessage = kMameMissing;
    return false;
  }
  // The version is what stands in front of the first " (" (MAME's date).
  const auto at = field.find(" (");
  if (at != std::string::npos) program.state.mameVersion = field.substr(0, at);
  return true;
}

}  // namespace quorvist
