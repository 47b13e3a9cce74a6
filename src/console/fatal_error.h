#pragma once

#include <stdexcept>
#include <string>

namespace quorvist {

/// The one failure a primitive reports: a file that cannot be opened, a
/// read past the end, an index outside a table, a device error. It is never
/// handled where it happens; the driver catches it once, at the top, and
/// runs the fatal-error handler. The message is for developers only: the
/// user is never shown which failure it was.
class FatalError : public std::runtime_error {
 public:
  explicit FatalError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace quorvist
