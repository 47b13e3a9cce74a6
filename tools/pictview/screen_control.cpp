#include "screen_control.h"

#include <curses.h>
#include <term.h>

#include <algorithm>
#include <cstdlib>

namespace quorvist {

namespace {

std::string capability(const char* name) {
  const char* text = tigetstr(name);
  return text == nullptr || text == reinterpret_cast<const char*>(-1) ? std::string() : std::string(text);
}

}  // namespace

std::string ScreenControl::cursorTo(int row, int column) const {
  return tparm(cursorAddress.c_str(), row - 1, column - 1, 0L, 0L, 0L, 0L, 0L, 0L, 0L);
}

ScreenControl readScreenControl(int fd) {
  const char* type = std::getenv("TERM");
  int error = 0;
  if (type == nullptr || *type == '\0' || setupterm(type, fd, &error) != OK) return {};
  ScreenControl control;
  control.cursorAddress = capability("cup");
  if (!control.cursorAddress.empty()) {
    control.resetAttributes = capability("sgr0");
    control.take = capability("smcup") + capability("civis");
    // Without an alternate screen (the Linux console) the shell's screen
    // is lost either way: a clear one is better than the picture under
    // the prompt.
    const std::string leave = capability("rmcup");
    control.giveBack =
        control.resetAttributes + capability("cnorm") + (leave.empty() ? capability("clear") : leave);
    control.clear = control.resetAttributes + capability("clear");
    control.colours = std::max(tigetnum("colors"), 0);
  }
  del_curterm(cur_term);
  return control;
}

}  // namespace quorvist
