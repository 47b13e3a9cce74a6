#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "outside/exit_status.h"

namespace quorvist {

/// The play log: the program's own record of every game run, kept in the
/// MAME directory as kPlayLogName, since MAME keeps no count of its own.
///
/// One LF-ended line per run, appended when the run ends:
///
///     pong 2026-12-25T06:40:00Z 125 0
///
/// the short name (MAME's alphabet: letters, digits, '_'; up to 16, kept in
/// lower case), the start in UTC, the whole seconds played, and MAME's exit
/// status (its exit code 0-255, or "signal" and the number of the signal
/// that ended it). A line of any other shape (damaged, torn, written by
/// someone else) is left out when the log is read. The shutdown never
/// deletes the log.

inline constexpr const char* kPlayLogName = "quorvist.log";

/// One game run, as the launch measures it: `start` read from the system
/// clock as MAME starts, `secondsPlayed` the whole seconds of the steady
/// clock until it ends, `status` as the runner reports MAME's end.
struct PlayRecord {
  std::string shortName;
  std::chrono::sys_seconds start{};
  std::int64_t secondsPlayed = 0;
  ExitStatus status;
};

/// The record's line, without its LF.
std::string playLogLine(const PlayRecord& record);
/// The record a line holds (its short name in lower case); nothing for a
/// line of any other shape.
std::optional<PlayRecord> parsePlayLogLine(std::string_view line);

/// What the log says of one short name.
struct PlaySummary {
  std::string shortName;  ///< lower case
  int runs = 0;
  std::int64_t totalSeconds = 0;
  std::chrono::sys_seconds lastPlayed{};  ///< the latest start
};

/// The play log's runs summed up per short name (letter case ignored).
class PlayHistory {
 public:
  /// The history in the log of `directory`; an empty one when the log is
  /// missing or cannot be read (never an error).
  static PlayHistory read(const std::filesystem::path& directory);

  /// Appends the run to the log of `directory` and counts it here, also
  /// when the log cannot be written (a read-only directory, a link at its
  /// name): false then.
  bool record(const std::filesystem::path& directory, const PlayRecord& run);

  /// Counts the run, as reading its line does.
  void add(const PlayRecord& run);

  /// Nothing for a name never played.
  const PlaySummary* summaryOf(std::string_view shortName) const;

  /// The games played, last played first (ties: short name order).
  std::vector<const PlaySummary*> recent() const;
  /// The games played, most runs first, then most time played, then last
  /// played first, then short name order.
  std::vector<const PlaySummary*> mostPlayed() const;

 private:
  struct IgnoringCase {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  std::vector<const PlaySummary*> all() const;

  std::map<std::string, PlaySummary, IgnoringCase> summaries_;
};

}  // namespace quorvist
