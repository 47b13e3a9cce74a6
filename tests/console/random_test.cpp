/*
 * Checks that the generator repeats its sequence for a given seed, starts alike in new objects,
 * and fills the range from 0 up to but not including 1 evenly.
 */
#include "console/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvist {
namespace {

std::vector<double> firstValues(Random& random, int n) {
  std::vector<double> values;
  for (int i = 0; i < n; ++i) values.push_back(random.randomUnit());
  return values;
}

TEST(Random, SameSequenceBeforeSeeding) {
  Random a;
  Random b;
  EXPECT_EQ(firstValues(a, 20), firstValues(b, 20));
}

TEST(Random, SeedRestartsTheSequence) {
  Random a;
  a.setRandomSeed(12345);
  std::vector<double> first = firstValues(a, 10);
  // These draws move the generator on, so the match below shows that seeding restarts it.
  firstValues(a, 7);
  a.setRandomSeed(12345);
  EXPECT_EQ(firstValues(a, 10), first);
  a.setRandomSeed(54321);
  EXPECT_NE(firstValues(a, 10), first);
}

TEST(Random, ValuesStayInTheUnitRangeAndSpreadEvenly) {
  Random random;
  random.setRandomSeed(-7);
  std::vector<int> buckets(10, 0);
  const int kDraws = 100000;
  for (int i = 0; i < kDraws; ++i) {
    double x = random.randomUnit();
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
    // A value below 1 keeps the index at 9 or less.
    ++buckets[static_cast<std::size_t>(x * 10)];
  }
  // Each bucket should hold 10,000 draws, give or take 1,000.
  for (int count : buckets) EXPECT_NEAR(count, kDraws / 10, kDraws / 100);
}

}  // namespace
}  // namespace quorvist
