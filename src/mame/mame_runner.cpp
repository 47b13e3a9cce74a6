#include "mame/mame_runner.h"

#include <cstdlib>
#include <filesystem>

#include "mame/mame_listing.h"
#include "mame/mame_program.h"
#include "outside/line_collector.h"
#include "outside/outside_program.h"

namespace fs = std::filesystem;

namespace quorvist {

namespace {

// MAME's full listing, its lines rewritten into the program's layout as
// they arrive, from a run or from the cache.
class ListingRewrite {
 public:
  explicit ListingRewrite(CommandOutput& output)
      : lines_([this, &output](std::string_view line) {
          if (rewriteFullListingLine(line, rewritten_)) output.line(rewritten_);
        }) {}

  void write(std::string_view bytes) { lines_.write(bytes); }
  void finish() { lines_.finish(); }

 private:
  std::string rewritten_;  // the listing line last rewritten
  LineCollector lines_;
};

}  // namespace

bool MameRunner::runs(std::string_view program) const { return namesMame(program); }

std::optional<ExitStatus> MameRunner::run(const Command& command, CommandOutput& output) {
  const char* searchPath = std::getenv("PATH");
  const std::optional<fs::path> executable =
      findMame(searchPath == nullptr ? "" : searchPath, fallbackDirectories_);
  if (!executable) return std::nullopt;
  if (!asksForFullListing(command)) return starter_.start(*executable, command, output, nullptr);
  ListingRewrite rewrite(output);
  OutputTakeover takeover{[&rewrite](std::string_view bytes) { rewrite.write(bytes); },
                          [&rewrite] { rewrite.finish(); }, true};
  const std::optional<ExecutableIdentity> identity =
      output.toFile() ? executableIdentity(*executable) : std::nullopt;
  if (!identity) return starter_.start(*executable, command, output, &takeover);
  if (listingCacheUse_ == ListingCacheUse::readAndStore &&
      replayCachedListing(*identity, [&rewrite](std::string_view piece) { rewrite.write(piece); })) {
    rewrite.finish();
    return ExitStatus{};
  }
  // A whole listing from a run that succeeded on its own is stored:
  // never one the program cut short, whatever status MAME gave then.
  ListingStore store(*identity);
  takeover.bytes = [&rewrite, &store](std::string_view bytes) {
    store.append(bytes);
    rewrite.write(bytes);
  };
  const ExitStatus ended = starter_.start(*executable, command, output, &takeover);
  if (!ended.failed() && !ended.endedByProgram) store.commit();
  return ended;
}

}  // namespace quorvist
