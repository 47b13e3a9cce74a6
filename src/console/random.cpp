/*
 * Steps a 24-bit linear congruential generator: each draw advances the state modulo 2^24, then
 * divides it by 2^24, so equal seeds replay equal sequences.
 */
#include "console/random.h"

namespace quorvist {

namespace {
constexpr std::uint32_t kMultiplier = 0xFD43FD;
constexpr std::uint32_t kIncrement = 0xC39EC3;
constexpr std::uint32_t kMask = 0xFFFFFF;
constexpr double kRange = 16777216.0;  // 2^24
}  // namespace

double Random::randomUnit() {
  state_ = (state_ * kMultiplier + kIncrement) & kMask;
  return static_cast<double>(state_) / kRange;
}

void Random::setRandomSeed(long n) { state_ = static_cast<std::uint32_t>(n) & kMask; }

}  // namespace quorvist
