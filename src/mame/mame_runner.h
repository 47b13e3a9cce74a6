#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "mame/listing_cache.h"
#include "mame/mame_program.h"
#include "outside/program_runner.h"

namespace quorvist {

class ProgramStarter;

/// What runs "mame" and "mame.exe" for the command interpreter: the file
/// findMame finds (PATH as it is at the run, then the fallback
/// directories), started by the starter. MAME's full listing (-listfull,
/// -ll) is rewritten line by line into the program's layout
/// (rewriteFullListingLine), on the screen as into a file; into a file it
/// goes through the listing cache as setListingCacheUse says, a hit
/// giving the file MAME would have given and starting nothing. The
/// identity is taken before the run, so a MAME replaced meanwhile stores
/// under the old one, which no later start asks for.
class MameRunner final : public ProgramRunner {
 public:
  explicit MameRunner(ProgramStarter& starter,
                      std::string fallbackDirectories = std::string(kDebiansMameDirectories))
      : starter_(starter), fallbackDirectories_(std::move(fallbackDirectories)) {}

  bool runs(std::string_view program) const override;
  std::optional<ExitStatus> run(const Command& command, CommandOutput& output) override;

  /// How MAME's full listing uses the listing cache from now on (a hit
  /// stands in for MAME unless told otherwise).
  void setListingCacheUse(ListingCacheUse use) { listingCacheUse_ = use; }

 private:
  ProgramStarter& starter_;
  std::string fallbackDirectories_;
  ListingCacheUse listingCacheUse_ = ListingCacheUse::readAndStore;
};

}  // namespace quorvist
