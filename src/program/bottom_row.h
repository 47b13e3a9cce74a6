#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/screen.h"

namespace quorvist {

/// Row 24 lies outside the frame and is seen at 80x24 too, so the features
/// beyond the DOS screens use it. Several of them want it at once; this is
/// the one owner that decides what it shows.
inline constexpr int kBottomRow = 24;
/// Columns 1 to 79: writing column 80 would carry the cursor onto row 25.
inline constexpr int kBottomRowWidth = 79;

/// What may ask for row 24, from the most to the least urgent: the find line
/// while the user types it, a hint about a hand-written file or a ROM set
/// (shown until the user moves on), the machine facts' reading progress,
/// and the selected game's info line.
enum class BottomRowSlot : std::uint8_t { find, hint, progress, info };

/// Holds one text per slot and shows the most urgent one that is not empty.
/// Nothing asks for the row while every slot is empty, and then the row is
/// never written: the screens of the specified MAME stay as they are.
class BottomRow {
 public:
  /// Sets a slot's text (CP437, cut at `kBottomRowWidth` columns); the empty
  /// text frees the slot.
  void set(BottomRowSlot slot, std::string_view text);
  void clear(BottomRowSlot slot) { set(slot, {}); }
  const std::string& text(BottomRowSlot slot) const { return texts_[index(slot)]; }

  /// The slot shown now, or none while every slot is empty.
  bool shows(BottomRowSlot slot) const;
  /// The columns the row should hold, blank-padded; empty while nothing
  /// asks for it.
  std::string shown() const;

  /// Writes row 24 when what it should show differs from what it last wrote
  /// (a freed row is blanked once), keeping the screen's cursor and colour.
  void draw(Screen& screen);
  /// Forgets what was written, after something else cleared or wrote the
  /// row, so the next `draw` writes it again.
  void forgetDrawn() { drawn_.clear(); }

 private:
  static constexpr std::size_t index(BottomRowSlot slot) { return static_cast<std::size_t>(slot); }
  std::array<std::string, 4> texts_;
  std::string drawn_;  // the columns last written, empty when unknown or blank
};

}  // namespace quorvist
