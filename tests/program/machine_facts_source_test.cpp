#include "program/machine_facts_source.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvist {
namespace {

struct ProgressCase {
  const char* name;
  std::size_t read;
  std::size_t known;
  const char* text;
};

class MachineFactsProgress : public ::testing::TestWithParam<ProgressCase> {};

// Thousands grouped; the listing's count only while it is known and not
// passed (it lacks the machines whose names do not fit its layout).
TEST_P(MachineFactsProgress, Text) {
  EXPECT_EQ(machineFactsProgress(GetParam().read, GetParam().known), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    MachineFactsSource, MachineFactsProgress,
    ::testing::Values(ProgressCase{"nothingYet", 0, 45294, "Reading MAME's machine facts: 0 of 45,294"},
                      ProgressCase{"underAThousand", 999, 1000, "Reading MAME's machine facts: 999 of 1,000"},
                      ProgressCase{"millions", 1234567, 1234567,
                                   "Reading MAME's machine facts: 1,234,567 of 1,234,567"},
                      ProgressCase{"countUnknown", 12345, 0, "Reading MAME's machine facts: 12,345"},
                      ProgressCase{"countPassed", 45000, 44878, "Reading MAME's machine facts: 45,000"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace quorvist
