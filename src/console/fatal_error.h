#pragma once

#include <stdexcept>
#include <string>

namespace quorvist {

/// The one failure a primitive reports: a file that cannot be opened, a
/// read past the end, an index outside a table, a device error. It is never
/// handled where it happens; the driver catches it once, at the top, and
/// runs the fatal-error handler. The message is one line naming the file or
/// call and, where the system gave one, its reason ("cannot open
/// quorvist.opt: No such file or directory"); the screen never shows it,
/// the error stream does once the terminal is given back.
class FatalError : public std::runtime_error {
 public:
  explicit FatalError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace quorvist
