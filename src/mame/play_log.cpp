/*
 * Turns game runs into log lines and back, and sums them up per short name. Reading a log passes
 * its lines through the parser into add; recording a run counts it with the same add and then
 * appends its line. Both ways share the field formats, so limits checked when writing must match
 * those checked when parsing. The sorted views hold pointers into the history's map and copy no
 * summaries.
 */
#include "mame/play_log.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "console/text_ops.h"
#include "mame/own_file.h"
#include "mame/short_name.h"

namespace chrono = std::chrono;

namespace quorvist {

namespace {

// Longer lines are none of the log's: a whole line is well under this.
constexpr std::size_t kLongestLine = 128;
constexpr std::string_view kSignal = "signal";
constexpr long kFields = 4;
constexpr std::size_t kTimeLength = 20;  // 2026-12-25T06:40:00Z
constexpr int kHighestSignal = 64;
// Twelve digits, the most parsePlayLogLine accepts for the seconds; raise both together or logged
// lines will no longer be read.
constexpr std::int64_t kMostSeconds = 999'999'999'999;

// The whole text as a decimal number of at most `digits` digits.
std::optional<std::int64_t> numberOf(std::string_view text, std::size_t digits) {
  // The digit limit also bounds the value: callers pass at most 12, far below what 64 bits hold.
  if (text.empty() || text.size() > digits) return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so "12x" is caught by the end test.
  // It accepts a minus sign, which is refused here, "-0" included.
  if (error != std::errc() || end != text.data() + text.size() || text.front() == '-') return std::nullopt;
  return value;
}

std::string timeText(chrono::sys_seconds time) {
  // floor rounds towards the past, so a time before 1970 still gets its own day and a clock time
  // that is not negative.
  const chrono::sys_days day = chrono::floor<chrono::days>(time);
  const chrono::year_month_day date(day);
  const chrono::hh_mm_ss clock(time - day);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

std::optional<chrono::sys_seconds> timeOf(std::string_view text) {
  // The length is tested first, which keeps the fixed positions after it in range.
  if (text.size() != kTimeLength || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':' || text[19] != 'Z') {
    return std::nullopt;
  }
  const auto year = numberOf(text.substr(0, 4), 4);
  const auto month = numberOf(text.substr(5, 2), 2);
  const auto day = numberOf(text.substr(8, 2), 2);
  const auto hour = numberOf(text.substr(11, 2), 2);
  const auto minute = numberOf(text.substr(14, 2), 2);
  const auto second = numberOf(text.substr(17, 2), 2);
  if (!year || !month || !day || !hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59) {
    return std::nullopt;
  }
  const chrono::year_month_day date{chrono::year(static_cast<int>(*year)),
                                    chrono::month(static_cast<unsigned>(*month)),
                                    chrono::day(static_cast<unsigned>(*day))};
  // Catches what the digit counts let through, such as month 13 or 30 February.
  if (!date.ok()) return std::nullopt;
  return chrono::sys_days(date) + chrono::hours(*hour) + chrono::minutes(*minute) + chrono::seconds(*second);
}

std::string statusText(const ExitStatus& status) {
  // A signal takes precedence over the code: signal 11 gives "signal11", a plain exit with code 2
  // gives "2".
  return status.signal != 0 ? std::string(kSignal) + std::to_string(status.signal)
                            : std::to_string(status.code);
}

std::optional<ExitStatus> statusOf(std::string_view text) {
  if (text.starts_with(kSignal)) {
    const auto signal = numberOf(text.substr(kSignal.size()), 2);
    if (!signal || *signal < 1 || *signal > kHighestSignal) return std::nullopt;
    return ExitStatus{.code = 0, .signal = static_cast<int>(*signal)};
  }
  const auto code = numberOf(text, 3);
  if (!code || *code > 255) return std::nullopt;
  return ExitStatus{.code = static_cast<int>(*code), .signal = 0};
}

// The line's next blank-ended field; the rest of the line when it is the last.
std::string_view nextField(std::string_view& line) {
  const std::size_t end = std::min(line.find(' '), line.size());
  const std::string_view field = line.substr(0, end);
  // "pong 2026" yields "pong" and leaves "2026"; the last field has no blank behind it, and the
  // min keeps the removal within the line.
  line.remove_prefix(std::min(end + 1, line.size()));
  return field;
}

}  // namespace

std::string playLogLine(const PlayRecord& record) {
  return record.shortName + ' ' + timeText(record.start) + ' ' + std::to_string(record.secondsPlayed) + ' ' +
         statusText(record.status);
}

std::optional<PlayRecord> parsePlayLogLine(std::string_view line) {
  // Exactly three blanks are required, so a doubled blank or an extra field refuses the line
  // instead of shifting its fields.
  if (std::count(line.begin(), line.end(), ' ') != kFields - 1) return std::nullopt;
  // Each nextField call shortens `line`, so these four statements must stay in the order of the
  // fields.
  const auto name = lowerShortName(nextField(line));
  const auto start = timeOf(nextField(line));
  const auto seconds = numberOf(nextField(line), 12);
  const auto status = statusOf(nextField(line));
  if (!name || !start || !seconds || !status) return std::nullopt;
  return PlayRecord{.shortName = *name, .start = *start, .secondsPlayed = *seconds, .status = *status};
}

bool PlayHistory::IgnoringCase::operator()(std::string_view a, std::string_view b) const {
  return compareIgnoringCase(a, b) < 0;
}

PlayHistory PlayHistory::read(const std::filesystem::path& directory) {
  PlayHistory history;
  readOwnFileLines(directory / kPlayLogName, kLongestLine, [&history](std::string_view line) {
    if (const auto run = parsePlayLogLine(line)) history.add(*run);
  });
  return history;
}

bool PlayHistory::record(const std::filesystem::path& directory, const PlayRecord& run) {
  // Counted before anything can fail, so the history in memory has the run even when the log does
  // not.
  add(run);
  const auto name = lowerShortName(run.shortName);
  // Values the parser would refuse are not written, though add has already counted a run whose
  // seconds are out of range.
  if (!name || run.secondsPlayed < 0 || run.secondsPlayed > kMostSeconds) return false;
  PlayRecord logged = run;
  logged.shortName = *name;
  return appendOwnFileLine(directory / kPlayLogName, playLogLine(logged));
}

void PlayHistory::add(const PlayRecord& run) {
  // The map's comparator ignores case, so "PONG" finds the entry kept as "pong"; only a name not
  // found needs checking and lowering.
  auto found = summaries_.find(run.shortName);
  if (found == summaries_.end()) {
    const auto name = lowerShortName(run.shortName);
    if (!name) return;
    found = summaries_.emplace(*name, PlaySummary{.shortName = *name}).first;
  }
  PlaySummary& summary = found->second;
  // The first run sets the time outright, because max against the default, the start of 1970,
  // would hide an earlier start.
  summary.lastPlayed = summary.runs == 0 ? run.start : std::max(summary.lastPlayed, run.start);
  ++summary.runs;
  // Negative seconds add nothing, so the total never shrinks.
  summary.totalSeconds += std::max<std::int64_t>(run.secondsPlayed, 0);
}

const PlaySummary* PlayHistory::summaryOf(std::string_view shortName) const {
  const auto found = summaries_.find(shortName);
  return found == summaries_.end() ? nullptr : &found->second;
}

std::vector<const PlaySummary*> PlayHistory::all() const {
  std::vector<const PlaySummary*> all;
  all.reserve(summaries_.size());
  // Map entries stay in place when others are added, so these pointers hold as long as the history
  // keeps its entries.
  for (const auto& [name, summary] : summaries_) all.push_back(&summary);
  return all;
}

std::vector<const PlaySummary*> PlayHistory::recent() const {
  std::vector<const PlaySummary*> order = all();
  // Stable on the map's name order, which breaks the ties.
  std::stable_sort(order.begin(), order.end(),
                   [](const PlaySummary* a, const PlaySummary* b) { return a->lastPlayed > b->lastPlayed; });
  return order;
}

std::vector<const PlaySummary*> PlayHistory::mostPlayed() const {
  std::vector<const PlaySummary*> order = all();
  std::stable_sort(order.begin(), order.end(), [](const PlaySummary* a, const PlaySummary* b) {
    // Each key decides only when those before it are equal: with 5 runs each, 300 seconds go ahead
    // of 100. Full ties keep the map's name order through the stable sort.
    if (a->runs != b->runs) return a->runs > b->runs;
    if (a->totalSeconds != b->totalSeconds) return a->totalSeconds > b->totalSeconds;
    return a->lastPlayed > b->lastPlayed;
  });
  return order;
}

}  // namespace quorvist
