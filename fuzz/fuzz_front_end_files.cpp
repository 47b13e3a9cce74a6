// Any bytes as the play log, the favourites and the front-end settings read
// without harm, and what each keeps is written and read back the same: a
// run's line parses to the same run, saved favourites and settings read
// back whole.
#include <cstdlib>
#include <string>

#include "fuzz_directory.h"
#include "mame/favourites.h"
#include "mame/front_end_settings.h"
#include "mame/play_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvist;
  const std::filesystem::path& directory = fuzzing::scratchDirectory();
  fuzzing::writeInput(kPlayLogName, data, size);
  fuzzing::writeInput(kFavouritesName, data, size);
  fuzzing::writeInput(kFrontEndSettingsName, data, size);

  const PlayHistory history = PlayHistory::read(directory);
  for (const PlaySummary* summary : history.recent()) {
    const PlayRecord last{.shortName = summary->shortName, .start = summary->lastPlayed, .secondsPlayed = 1};
    const auto again = parsePlayLogLine(playLogLine(last));
    if (!again || again->shortName != last.shortName || again->start != last.start) abort();
  }

  const Favourites favourites = Favourites::read(directory);
  if (!favourites.save(directory) || Favourites::read(directory).names() != favourites.names()) abort();

  const FrontEndSettings settings = FrontEndSettings::read(directory);
  if (!settings.save(directory)) abort();
  const FrontEndSettings reread = FrontEndSettings::read(directory);
  for (const char* key : {"view", "scope"}) {
    if (reread.value(key) != settings.value(key)) abort();
  }
  return 0;
}
