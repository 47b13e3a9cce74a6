#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace quorvist {

/// One option of quorvist.opt.
struct Option {
  std::string switchText;  ///< the MAME switch without its kind marker
  std::int16_t kind = 0;   ///< -1 display option, 0 plain, > 0 largest value
  std::string mark;        ///< "X" ticked, " " not ticked; empty until the states are applied

  bool ticked() const { return mark == "X"; }
};

/// The number an option of kind > 0 (or defined with "/") carries.
struct ValueEntry {
  std::int16_t owner = 0;  ///< the number of the option it belongs to
  std::int16_t value = 0;
};

/// The options and value entries of quorvist.opt, both numbered from 1 in
/// file order (entry 0 exists and is never filled), and the stored states.
struct OptionTable {
  static constexpr int kMaxOptions = 100;
  static constexpr int kMaxValueEntries = 100;

  std::array<Option, kMaxOptions + 1> options{};
  int optionCount = 0;
  std::array<ValueEntry, kMaxValueEntries + 1> valueEntries{};
  int valueEntryCount = 0;
  /// The state line after "opt=", cut to the options defined before it.
  std::string optionStateText;

  /// The number of the first ticked display option, or 0 when none is
  /// ticked.
  int firstTickedDisplayOption() const {
    for (int i = 1; i <= optionCount; ++i) {
      if (options[i].ticked() && options[i].kind == -1) return i;
    }
    return 0;
  }

  /// The first value entry owned by option i, or 0 when it owns none.
  int valueEntryOf(int option) const {
    for (int k = 1; k <= valueEntryCount; ++k) {
      if (valueEntries[k].owner == option) return k;
    }
    return 0;
  }
};

}  // namespace quorvist
