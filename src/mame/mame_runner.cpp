/*
 * Starts MAME for the interpreter and passes its output on, rewriting full listings on the way. A
 * listing into a file is replayed from the cache or run with the usage text asked beside it; the
 * next usage request into a file collects that answer and commits the listing. pending_ carries
 * the unfinished pair between the two calls and usage_ the finished text, both tied to an
 * executable's identity. Other commands go straight to the starter.
 */
#include "mame/mame_runner.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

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
  // The callback holds `this` and a reference to `output`, so the object must stay where it was
  // built and `output` must outlive it.
  explicit ListingRewrite(CommandOutput& output)
      : lines_([this, &output](std::string_view line) {
          if (rewriteFullListingLine(line, rewritten_)) output.line(rewritten_);
        }) {}

  void write(std::string_view bytes) { lines_.write(bytes); }
  void finish() { lines_.finish(); }

 private:
  // Declared ahead of lines_, whose callback writes into it, so that it is built first and
  // destroyed last.
  std::string rewritten_;  // the listing line last rewritten
  LineCollector lines_;
};

const Command kUsageCommand{.program = "mame", .arguments = {"-?"}, .input = {}, .output = {}};

// The usage text alone, as the version probe asks for it.
bool asksForUsage(const Command& command) { return command.arguments == kUsageCommand.arguments; }

}  // namespace

bool MameRunner::runs(std::string_view program) const { return namesMame(program); }

std::optional<ExitStatus> MameRunner::run(const Command& command, CommandOutput& output) {
  const char* searchPath = std::getenv("PATH");
  const std::optional<fs::path> executable =
      findMame(searchPath == nullptr ? "" : searchPath, fallbackDirectories_);
  if (!executable) return std::nullopt;
  // An identity exists only for output into a file, so testing it below also keeps screen output
  // away from the cache and the kept usage text.
  const std::optional<ExecutableIdentity> identity =
      output.toFile() ? executableIdentity(*executable) : std::nullopt;
  if (identity && asksForFullListing(command)) return runFullListing(*executable, *identity, command, output);
  // Without a usable answer control falls through to an ordinary run.
  if (identity && asksForUsage(command)) {
    if (const auto answered = answerUsage(*identity, output)) return answered;
  }
  if (!asksForFullListing(command)) return starter_.start(*executable, command, output, nullptr);
  ListingRewrite rewrite(output);
  const OutputTakeover takeover{[&rewrite](std::string_view bytes) { rewrite.write(bytes); },
                                [&rewrite] { rewrite.finish(); }, true};
  return starter_.start(*executable, command, output, &takeover);
}

ExitStatus MameRunner::runFullListing(const fs::path& executable, const ExecutableIdentity& identity,
                                      const Command& command, CommandOutput& output) {
  pending_.reset();
  ListingRewrite rewrite(output);
  // Any other setting skips only the lookup; the run below still gathers a store.
  if (listingCacheUse_ == ListingCacheUse::readAndStore) {
    if (auto usage =
            replayCachedListing(identity, [&rewrite](std::string_view piece) { rewrite.write(piece); })) {
      rewrite.finish();
      // The default status stands for success, since a listing is committed only after a run that
      // succeeded.
      usage_ = KnownUsage{identity, ExitStatus{}, std::move(*usage)};
      return ExitStatus{};
    }
  }
  // Dropped so that a usage text from before this run cannot answer if the new request fails.
  usage_.reset();
  auto asked = starter_.startInBackground(executable, kUsageCommand, usageDeadline_);
  auto store = std::make_unique<ListingStore>(identity);
  const OutputTakeover takeover{[&rewrite, &store](std::string_view bytes) {
                                  // The store gets MAME's own bytes, not the rewritten ones,
                                  // because a replay passes through ListingRewrite again.
                                  store->append(bytes);
                                  rewrite.write(bytes);
                                },
                                [&rewrite] { rewrite.finish(); }, true};
  const ExitStatus ended = starter_.start(executable, command, output, &takeover);
  // A whole listing from a run that succeeded on its own is kept for the
  // store: never one the program cut short, whatever status MAME gave then.
  if (ended.failed() || ended.endedByProgram) store.reset();
  pending_ = PendingUsage{identity, std::move(asked), std::move(store)};
  return ended;
}

std::optional<ExitStatus> MameRunner::answerUsage(const ExecutableIdentity& identity, CommandOutput& output) {
  if (pending_ && pending_->executable == identity) {
    const std::optional<BackgroundAnswer> answer = pending_->asked->finish();
    if (answer && answer->errors.empty()) {
      usage_ = KnownUsage{identity, answer->ended, answer->output};
      if (pending_->store && !answer->cut && !answer->ended.failed()) pending_->store->commit(answer->output);
    }
  }
  // A pending answer is used up by one request, whatever came of it; usage_ stays and can answer
  // further ones for the same executable.
  pending_.reset();
  if (!usage_ || usage_->executable != identity) return std::nullopt;
  output.bytes(usage_->text);
  return usage_->ended;
}

}  // namespace quorvist
