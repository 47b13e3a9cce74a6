#include "outside/outside_program.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

#include "console/console.h"
#include "console/dos_path.h"
#include "outside/child_process.h"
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

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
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

  bool run(ChildProgram& child, int input) {
    if (input >= 0) child.input = {ChildStream::Kind::descriptor, input};
    // The screen shows what the program printed before the run, and it
    // is rendered again while the run goes on.
    console_.refresh();
    ChildListener listener{[this](std::string_view bytes) { lines_.write(bytes); },
                           [this](std::string_view bytes) { screen_.write(bytes); },
                           [this] {
                             screen_.showPending();
                             console_.refresh();
                           }};
    bool started = false;
    if (output_.discarded()) {
      child.output = {ChildStream::Kind::nullDevice, -1};
      console_.handOverTerminal();
      started = runChild(child, {});
      console_.takeBackTerminal();
    } else if (output_.toFile()) {
      if (input < 0) child.input = {ChildStream::Kind::nullDevice, -1};
      // Through a pipe, so that a write into the file that fails is seen.
      child.output = {ChildStream::Kind::pipe, -1, fullListing_};
      child.errors = {ChildStream::Kind::pipe, -1};
      if (!fullListing_) listener.output = [this](std::string_view bytes) { output_.bytes(bytes); };
      started = runChild(child, listener);
    } else if (output_.paged() || fullListing_) {
      child.output = child.errors = {ChildStream::Kind::pipe, -1, fullListing_};
      started = runChild(child, listener);
    } else {
      child.output = {ChildStream::Kind::pipe, -1};
      child.errors = {ChildStream::Kind::asOutput, -1};
      listener.output = listener.errors;
      started = runChild(child, listener);
    }
    lines_.finish();
    screen_.finish();
    return started;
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
};

}  // namespace

void runOutsideProgram(Console& console, const fs::path& executable, const Command& command,
                       CommandOutput& output) {
  Descriptor input(command.input.empty() ? -1
                                         : ::open(nativePath(command.input).c_str(), O_RDONLY | O_CLOEXEC));
  if (!command.input.empty() && input.get() < 0) {
    console.screen().print("File not found");
    return;
  }
  ChildProgram child;
  child.executable = executable.string();
  child.arguments.push_back(child.executable);
  for (const std::string& argument : command.arguments) child.arguments.push_back(nativeArgument(argument));
  OutsideRun run(console, command, output);
  if (!run.run(child, input.get())) console.screen().print("Bad command or file name");
}

}  // namespace quorvist
