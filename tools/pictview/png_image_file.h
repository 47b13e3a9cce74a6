#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvist {

/// A decoded picture: 8-bit RGBA pixels (alpha not premultiplied), rows top
/// to bottom, 4 * width bytes per row with no padding.
struct RgbaPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

/// What reading a PNG file gave: a picture, or the reason there is none.
struct PngReadResult {
  std::optional<RgbaPicture> picture;
  /// Empty when `picture` holds a value; otherwise a short English reason,
  /// such as "No such file or directory" or "Not a PNG file".
  std::string failure;
};

/// Reads and decodes the PNG file at `path` into RGBA, whatever its colour
/// type and bit depth. Never throws for a bad file: a missing, unreadable,
/// truncated, corrupt or oversized file yields a failure reason.
PngReadResult readPngImageFile(const std::string& path);

}  // namespace quorvist
