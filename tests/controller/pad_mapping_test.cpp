/*
 * Checks the controller and encoder tables against the manual page and against themselves. Each
 * row must have its entry in docs/quorvist.1, and no input, button or encoder key may appear in
 * two rows.
 */
#include "controller/pad_mapping.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace quorvist {
namespace {

std::string manualText() {
  std::ifstream in(std::string(QUORVIST_SOURCE_DIR) + "/docs/quorvist.1");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The manual's entry of a control: its name in bold, then the key.
bool manualHas(const std::string& manual, const std::string& control, const std::string& keyName) {
  // The line break before .B ties the match to a line's start, and the mark after the key name
  // ends it, so F1 is not found in an entry for F10.
  for (const char* after : {":", "."}) {
    if (manual.find("\n.B " + control + "\n" + keyName + after) != std::string::npos) return true;
  }
  return false;
}

TEST(PadMappingTest, TheManualListsEveryControlWithItsKey) {
  const std::string manual = manualText();
  // A manual that cannot be opened reads as empty; stopping here gives one failure instead of one
  // per row.
  ASSERT_FALSE(manual.empty());
  for (const PadMapping& row : padMappings())
    EXPECT_TRUE(manualHas(manual, row.control, row.keyName)) << row.control << " -> " << row.keyName;
  for (const EncoderMapping& row : encoderMappings())
    EXPECT_TRUE(manualHas(manual, row.control, row.keyName)) << row.control << " -> " << row.keyName;
}

TEST(PadMappingTest, EachInputHasOneRowAndNoButtonStandsForTwo) {
  std::set<PadInput> inputs;
  std::set<int> controllerButtons;
  std::set<int> joystickButtons;
  for (const PadMapping& row : padMappings()) {
    EXPECT_TRUE(inputs.insert(row.input).second) << row.control;
    // Comparing addresses shows that the lookup returns the table's own row.
    EXPECT_EQ(&padMapping(row.input), &row);
    // A negative number means the control has no such button, so several rows may share it.
    if (row.controllerButton >= 0) {
      EXPECT_TRUE(controllerButtons.insert(row.controllerButton).second) << row.control;
    }
    if (row.joystickButton >= 0) {
      EXPECT_TRUE(joystickButtons.insert(row.joystickButton).second) << row.control;
    }
    EXPECT_FALSE(row.key.empty()) << row.control;
  }
  std::set<std::string> sent;
  for (const EncoderMapping& row : encoderMappings())
    EXPECT_TRUE(sent.insert(row.sent).second) << row.control;
}

}  // namespace
}  // namespace quorvist
