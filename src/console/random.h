#pragma once

#include <cstdint>

namespace quorvist {

/// The program's random generator. Before any seeding it yields the same
/// sequence on every run.
class Random {
 public:
  /// A uniformly distributed number in [0, 1).
  double randomUnit();
  /// Restarts the generator from the whole number n.
  void setRandomSeed(long n);

 private:
  std::uint32_t state_ = 0x50000;
};

}  // namespace quorvist
