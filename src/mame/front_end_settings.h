#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quorvist {

/// What the front end remembers between runs beyond the option file (the
/// game panel's scope and view), kept in the MAME directory as
/// kFrontEndSettingsName: one `key=value` per LF-ended line, in key order.
/// Keys are lower-case letters, digits, '_', '-' and '.'; values printable
/// ASCII. The file is replaced whole on each save (a fresh file renamed into
/// place). A damaged file (a line of another shape, a key twice, a torn or
/// over-long line) is read as no settings at all, so that every setting
/// takes its default. The shutdown never deletes it.

inline constexpr const char* kFrontEndSettingsName = "quorvist.ini";

class FrontEndSettings {
 public:
  /// The settings in the file of `directory`; none when it is missing,
  /// damaged or cannot be read (never an error).
  static FrontEndSettings read(const std::filesystem::path& directory);

  /// Nothing when the key is not set.
  std::optional<std::string_view> value(std::string_view key) const;
  /// Sets the key; false (and nothing set) when the key or the value is
  /// not of the file's alphabet.
  bool set(std::string_view key, std::string_view value);
  /// Writes the file of `directory`; false when it cannot (the old file,
  /// if any, then stays as it was).
  bool save(const std::filesystem::path& directory) const;

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace quorvist
