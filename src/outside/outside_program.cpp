#include "outside/outside_program.h"

#include <fcntl.h>
#include <unistd.h>

#include <optional>
#include <system_error>

#include "console/console.h"
#include "console/dos_path.h"
#include "console/regular_file.h"
#include "outside/child_process.h"
#include "outside/descriptor.h"
#include "outside/listing_cache.h"
#include "outside/mame_listing.h"
#include "outside/program_lookup.h"
#include "outside/screen_stream.h"

namespace fs = std::filesystem;

namespace quorvist {

namespace {

std::string nativeArgument(const std::string& argument) {
  if (argument.find_first_of("\\/") == std::string::npos) return argument;
  const fs::path native = nativePath(argument);
  std::error_code error;
  return fs::exists(native, error) ? native.string() : argument;
}

// Cuts bytes into lines (LF or CR LF ended) and hands each on.
class LineCollector {
 public:
  explicit LineCollector(std::function<void(std::string_view)> deliver) : deliver_(std::move(deliver)) {}
  void write(std::string_view bytes) {
    pending_ += bytes;
    std::size_t start = 0;
    for (std::size_t end; (end = pending_.find('\n', start)) != std::string::npos; start = end + 1) {
      deliverLine(std::string_view(pending_).substr(start, end - start));
    }
    pending_.erase(0, start);
  }
  void finish() {
    if (!pending_.empty()) deliverLine(pending_);
    pending_.clear();
  }

 private:
  void deliverLine(std::string_view line) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    deliver_(line);
  }
  std::function<void(std::string_view)> deliver_;
  std::string pending_;
};

// One run of an outside program with its streams wired to the output.
class OutsideRun {
 public:
  OutsideRun(Console& console, const Command& command, CommandOutput& output)
      : console_(console),
        output_(output),
        fullListing_(namesMame(command.program) && asksForFullListing(command)),
        screen_(console),
        lines_([this](std::string_view line) { deliverLine(line); }) {}

  /// True for MAME's full listing into a file: the run that the listing
  /// cache can stand in for.
  bool listsIntoFile() const { return fullListing_ && output_.toFile(); }

  /// Bytes that MAME wrote before, taken as if they came from the run.
  void replay(std::string_view rawListing) { lines_.write(rawListing); }
  void endReplay() { lines_.finish(); }

  /// Every byte of standard output goes to the store too.
  void copyOutputTo(ListingStore& store) { store_ = &store; }

  std::optional<ExitStatus> run(ChildProgram& child, int input) {
    if (input >= 0) child.input = {ChildStream::Kind::descriptor, input};
    // The screen shows what the program printed before the run, and it
    // is rendered again while the run goes on.
    console_.refresh();
    ChildListener listener{[this](std::string_view bytes) {
                             if (store_ != nullptr) store_->append(bytes);
                             lines_.write(bytes);
                           },
                           [this](std::string_view bytes) { screen_.write(bytes); },
                           [this] {
                             screen_.showPending();
                             console_.refresh();
                           }};
    std::optional<ExitStatus> end;
    if (output_.discarded()) {
      child.output = {ChildStream::Kind::nullDevice, -1};
      console_.handOverTerminal();
      end = runChild(child, {});
      console_.takeBackTerminal();
    } else if (output_.toFile()) {
      if (input < 0) child.input = {ChildStream::Kind::nullDevice, -1};
      // Through a pipe, so that a write into the file that fails is seen.
      child.output = {ChildStream::Kind::pipe, -1, fullListing_};
      child.errors = {ChildStream::Kind::pipe, -1};
      if (!fullListing_) listener.output = [this](std::string_view bytes) { output_.bytes(bytes); };
      end = runChild(child, listener);
    } else if (output_.paged() || fullListing_) {
      child.output = child.errors = {ChildStream::Kind::pipe, -1, fullListing_};
      end = runChild(child, listener);
    } else {
      child.output = {ChildStream::Kind::pipe, -1};
      child.errors = {ChildStream::Kind::asOutput, -1};
      listener.output = listener.errors;
      end = runChild(child, listener);
    }
    lines_.finish();
    screen_.finish();
    return end;
  }

 private:
  void deliverLine(std::string_view line) {
    if (fullListing_) {
      if (rewriteFullListingLine(line, rewritten_)) output_.line(rewritten_);
    } else {
      output_.line(output_.toFile() ? std::string(line) : screenText(line));
    }
  }

  Console& console_;
  CommandOutput& output_;
  bool fullListing_;
  ScreenStream screen_;
  LineCollector lines_;
  std::string rewritten_;  // the listing line last rewritten
  ListingStore* store_ = nullptr;
};

// MAME's full listing through the listing cache: a hit stands in for the
// run; a whole listing from a run that succeeded is stored. The identity
// is taken before the run, so a MAME replaced meanwhile stores under the
// old one, which no later start asks for.
std::optional<ExitStatus> listThroughCache(OutsideRun& run, ChildProgram& child, int input,
                                           const fs::path& executable, ListingCacheUse use) {
  const auto identity = executableIdentity(executable);
  if (!identity) return run.run(child, input);
  if (use == ListingCacheUse::readAndStore &&
      replayCachedListing(*identity, [&run](std::string_view piece) { run.replay(piece); })) {
    run.endReplay();
    return ExitStatus{};
  }
  ListingStore store(*identity);
  run.copyOutputTo(store);
  const std::optional<ExitStatus> end = run.run(child, input);
  if (end && !end->failed()) store.commit();
  return end;
}

}  // namespace

ExitStatus runOutsideProgram(Console& console, const fs::path& executable, const Command& command,
                             CommandOutput& output, ListingCacheUse listingCache) {
  Descriptor input(command.input.empty()
                       ? -1
                       : openRegularFile(AT_FDCWD, nativePath(command.input).c_str(), O_RDONLY | O_CLOEXEC));
  if (!command.input.empty() && input.get() < 0) {
    console.screen().print("File not found");
    return ExitStatus::notStarted();
  }
  ChildProgram child;
  child.executable = executable.string();
  child.arguments.push_back(child.executable);
  for (const std::string& argument : command.arguments) child.arguments.push_back(nativeArgument(argument));
  OutsideRun run(console, command, output);
  const std::optional<ExitStatus> ended =
      run.listsIntoFile() ? listThroughCache(run, child, input.get(), executable, listingCache)
                          : run.run(child, input.get());
  if (ended) return *ended;
  console.screen().print("Bad command or file name");
  return ExitStatus::notStarted();
}

}  // namespace quorvist
