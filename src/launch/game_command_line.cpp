/*
 * Builds the MAME command text in one pass over the option table. Values sit in a separate list
 * whose entries name their owning option, so that list is scanned again for each ordinary ticked
 * switch. The screen is written to only for recording or playback.
 */
#include "launch/game_command_line.h"

#include "console/number_text.h"
#include "console/screen.h"
#include "console/text_ops.h"
#include "program/option_table.h"

namespace quorvist {

namespace {

bool recordsOrReplays(const Option& option) {
  return option.switchText == "-record" || option.switchText == "-playback";
}

// The blank-led values of every value entry the option owns, in entry order.
std::string valuesOf(const OptionTable& table, int option) {
  std::string values;
  for (int k = 1; k <= table.valueEntryCount; ++k) {
    if (table.valueEntries[k].owner == option) values += numberText(table.valueEntries[k].value);
  }
  return values;
}

}  // namespace

std::string buildGameCommandLine(const OptionTable& table, const std::string& name, bool inpSuffix,
                                 Screen& screen) {
  std::string commandLine = "mame.exe " + name;
  for (int i = 1; i <= table.optionCount; ++i) {
    const Option& option = table.options[i];
    if (!option.ticked()) continue;
    if (recordsOrReplays(option)) {
      screen.print("Attempting use of RECORD/PLAYBACK of a file called " + name + ".inp...");
      commandLine += " " + option.switchText + " " + name + (inpSuffix ? ".inp" : "");
      continue;
    }
    // The values must come last here, because the zero below joins the final digit: 2205 under a
    // -sr switch ends as 22050.
    commandLine += " " + option.switchText + valuesOf(table, i);
    // The table keeps this switch's number in tens.
    if (leftPart(option.switchText, 3) == "-sr") commandLine += "0";
  }
  return commandLine;
}

}  // namespace quorvist
