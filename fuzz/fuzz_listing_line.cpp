// A line of MAME's listing: the rewrite of a plain ASCII line is
// idempotent (bytes above 127 are UTF-8 the first time and CP437 after), and
// taking a game line apart never yields a name that could leave a directory.
#include <algorithm>
#include <string>
#include <string_view>

#include "console/dos_path.h"
#include "mame/mame_listing.h"
#include "program/game_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  const bool ascii = std::all_of(line.begin(), line.end(), [](char c) { return c >= 0; });
  std::string once;
  std::string twice;
  if (quorvist::rewriteFullListingLine(line, once) && ascii) {
    if (!quorvist::rewriteFullListingLine(once, twice) || twice != once) abort();
  }
  if (auto name = quorvist::shortNameOf(line)) {
    if (!quorvist::isPlainName(*name)) abort();
  }
  quorvist::descriptionOf(line);
  return 0;
}
