#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "mame/listing_cache.h"
#include "mame/mame_program.h"
#include "outside/outside_program.h"
#include "outside/program_runner.h"

namespace quorvist {

/// What runs "mame" and "mame.exe" for the command interpreter: the file
/// findMame finds (PATH as it is at the run, then the fallback
/// directories), started by the starter. MAME's full listing (-listfull,
/// -ll) is rewritten line by line into the program's layout
/// (rewriteFullListingLine), on the screen as into a file; into a file it
/// goes through the listing cache as setListingCacheUse says, a hit
/// giving the file MAME would have given and starting nothing. The
/// identity is taken before the run, so a MAME replaced meanwhile stores
/// under the old one, which no later start asks for.
///
/// MAME's usage text ("-?", which a start asks for after the listing) is
/// kept with the listing: a hit brings it along, and a listing run asks
/// for it beside itself, so that the later "-?" into a file is answered
/// with the same bytes and status without a run of its own; it waits
/// there for the answer. An answer that wrote error messages (which
/// belong on the screen when it is asked) is not used, and that "-?"
/// runs; one that passed its deadline is used as cut. The listing is
/// stored once the answer is taken, and only when both succeeded.
class MameRunner final : public ProgramRunner {
 public:
  /// How long the usage text asked beside a listing may take.
  static constexpr std::chrono::milliseconds kUsageDeadline{10'000};

  explicit MameRunner(ProgramStarter& starter,
                      std::string fallbackDirectories = std::string(kDebiansMameDirectories),
                      std::chrono::milliseconds usageDeadline = kUsageDeadline)
      : starter_(starter),
        fallbackDirectories_(std::move(fallbackDirectories)),
        usageDeadline_(usageDeadline) {}

  bool runs(std::string_view program) const override;
  std::optional<ExitStatus> run(const Command& command, CommandOutput& output) override;

  /// How MAME's full listing uses the listing cache from now on (a hit
  /// stands in for MAME unless told otherwise).
  void setListingCacheUse(ListingCacheUse use) { listingCacheUse_ = use; }

 private:
  // The usage text as a run into a file gives it, for one executable.
  struct KnownUsage {
    ExecutableIdentity executable;
    ExitStatus ended;
    std::string text;
  };

  // The usage text asked beside a listing run, and that listing's store
  // (none when the run failed) waiting for it.
  struct PendingUsage {
    ExecutableIdentity executable;
    std::unique_ptr<BackgroundRun> asked;
    std::unique_ptr<ListingStore> store;
  };

  ExitStatus runFullListing(const std::filesystem::path& executable, const ExecutableIdentity& identity,
                            const Command& command, CommandOutput& output);
  std::optional<ExitStatus> answerUsage(const ExecutableIdentity& identity, CommandOutput& output);

  ProgramStarter& starter_;
  std::string fallbackDirectories_;
  std::chrono::milliseconds usageDeadline_;
  ListingCacheUse listingCacheUse_ = ListingCacheUse::readAndStore;
  std::optional<PendingUsage> pending_;
  std::optional<KnownUsage> usage_;
};

}  // namespace quorvist
