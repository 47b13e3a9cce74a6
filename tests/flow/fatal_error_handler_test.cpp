#include <gtest/gtest.h>

#include <string>

#include "flow/main_screen.h"
#include "flow/shutdown.h"
#include "support/program_harness.h"

namespace quorvist {
namespace {

const std::string kErrorLine1 = "A serious (or not so serious) error has occurred.  Please make sure your   ";
const std::string kErrorLine2 = "files are where they should be and try again!  If problems persist, contact";
const std::string kErrorLine3 = "me at help@quorvist.example and I'll try to help.";

std::string padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

void expectErrorLinesOnClearedScreen(const Screen& screen) {
  EXPECT_EQ(screen.rowText(1), padded(kErrorLine1));
  EXPECT_EQ(screen.rowText(2), padded(kErrorLine2));
  EXPECT_EQ(screen.rowText(3), padded(kErrorLine3));
  for (int row = 4; row <= Screen::kRows; ++row) EXPECT_EQ(screen.rowText(row), std::string(80, ' ')) << row;
  EXPECT_EQ(screen.cellAt(1, 1).fg, 7);
}

TEST(FatalErrorHandler, PrintsTheThreeLinesOnAClearedScreen) {
  testing::ProgramHarness harness;
  drawMainScreen(harness.program);
  fatalErrorHandler(harness.program);
  EXPECT_EQ(kErrorLine1.size(), 75u);
  EXPECT_EQ(kErrorLine2.size(), 75u);
  expectErrorLinesOnClearedScreen(harness.program.screen);
  EXPECT_NE(harness.program.exitStatus, 0);
}

}  // namespace
}  // namespace quorvist
