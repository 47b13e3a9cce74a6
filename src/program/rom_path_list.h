#pragma once

#include <array>
#include <string>

namespace quorvist {

/// The ROM directories, numbered 1 to romPathCount (at most 10), each as
/// written in mame.cfg and upper-cased, or one of the defaults.
struct RomPathList {
  static constexpr int kMaxPaths = 10;
  std::array<std::string, kMaxPaths + 1> paths{};
  int romPathCount = 0;
};

}  // namespace quorvist
