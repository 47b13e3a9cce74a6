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
#include "outside/line_collector.h"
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

// One run of an outside program with its streams wired to the output.
class OutsideRun {
 public:
  OutsideRun(Console& console, CommandOutput& output, const OutputTakeover* takeover, bool errorsPaged)
      : console_(console),
        output_(output),
        takeover_(takeover),
        errorsPaged_(errorsPaged),
        screen_(console),
        lines_([this](std::string_view line) { output_.line(screenText(line)); }) {}

  std::optional<ExitStatus> run(ChildProgram& child, int input) {
    if (input >= 0) child.input = {ChildStream::Kind::descriptor, input};
    // The screen shows what the program printed before the run, and it
    // is rendered again while the run goes on.
    console_.refresh();
    ChildListener listener{[this](std::string_view bytes) { lines_.write(bytes); },
                           [this](std::string_view bytes) { screen_.write(bytes); },
                           [this] {
                             screen_.showPending();
                             console_.refresh();
                           },
                           {}};
    if (takeover_ != nullptr) listener.output = takeover_->bytes;
    std::optional<ExitStatus> end;
    if (output_.discarded()) {
      child.output = {ChildStream::Kind::nullDevice, -1};
      console_.handOverTerminal();
      end = runChild(
          child,
          {.output = {}, .errors = {}, .idle = [this] { console_.whileHandedOver(); }, .limitReached = {}});
      console_.takeBackTerminal();
    } else if (output_.toFile()) {
      if (input < 0) child.input = {ChildStream::Kind::nullDevice, -1};
      // Through a pipe, so that a write into the file that fails is seen.
      child.output = {ChildStream::Kind::pipe, -1, large()};
      child.errors = {ChildStream::Kind::pipe, -1};
      if (takeover_ == nullptr) listener.output = [this](std::string_view bytes) { output_.bytes(bytes); };
      end = runChild(child, listener);
    } else if (output_.paged() && errorsPaged_ && takeover_ == nullptr) {
      // One pipe for both streams: paged in the order the program wrote them.
      child.output = {ChildStream::Kind::pipe, -1};
      child.errors = {ChildStream::Kind::asOutput, -1};
      end = runChild(child, listener);
    } else if (output_.paged() || takeover_ != nullptr) {
      child.output = child.errors = {ChildStream::Kind::pipe, -1, large()};
      end = runChild(child, listener);
    } else {
      child.output = {ChildStream::Kind::pipe, -1};
      child.errors = {ChildStream::Kind::asOutput, -1};
      listener.output = listener.errors;
      end = runChild(child, listener);
    }
    // Keys typed during a run that had the terminal for its input were
    // the program's (a game's): none of them acts on the panel afterwards.
    if (child.input.kind == ChildStream::Kind::inherit) console_.dropTypedKeys();
    if (takeover_ != nullptr) {
      if (takeover_->end) takeover_->end();
    } else {
      lines_.finish();
    }
    screen_.finish();
    return end;
  }

 private:
  bool large() const { return takeover_ != nullptr && takeover_->large; }

  Console& console_;
  CommandOutput& output_;
  const OutputTakeover* takeover_;
  bool errorsPaged_;
  ScreenStream screen_;
  LineCollector lines_;  // paged output, kept line by line
};

class BackgroundProgram final : public BackgroundRun {
 public:
  BackgroundProgram(Console& console, const ChildProgram& program, std::chrono::milliseconds deadline)
      : console_(console), child_(program), deadline_(deadline) {}

  // The screen shows what was printed before the wait, and is rendered
  // again while it goes on, as during a run.
  std::optional<BackgroundAnswer> finish() override {
    console_.refresh();
    return child_.finish(deadline_, [this] { console_.refresh(); });
  }

 private:
  Console& console_;
  BackgroundChild child_;
  std::chrono::milliseconds deadline_;
};

ChildProgram childFor(const fs::path& executable, const Command& command) {
  ChildProgram child;
  child.executable = executable.string();
  child.arguments.push_back(child.executable);
  for (const std::string& argument : command.arguments) child.arguments.push_back(nativeArgument(argument));
  return child;
}

}  // namespace

ExitStatus ChildProgramStarter::start(const fs::path& executable, const Command& command,
                                      CommandOutput& output, const OutputTakeover* takeover) {
  Descriptor input(command.input.empty()
                       ? -1
                       : openRegularFile(AT_FDCWD, nativePath(command.input).c_str(), O_RDONLY | O_CLOEXEC));
  if (!command.input.empty() && input.get() < 0) {
    console_.screen().print("File not found");
    return ExitStatus::notStarted();
  }
  ChildProgram child = childFor(executable, command);
  OutsideRun run(console_, output, takeover, command.pagedByMore && command.errorsPaged);
  const std::optional<ExitStatus> ended = run.run(child, input.get());
  if (ended) return *ended;
  console_.screen().print("Bad command or file name");
  return ExitStatus::notStarted();
}

std::unique_ptr<BackgroundRun> ChildProgramStarter::startInBackground(const fs::path& executable,
                                                                      const Command& command,
                                                                      std::chrono::milliseconds deadline) {
  return std::make_unique<BackgroundProgram>(console_, childFor(executable, command), deadline);
}

}  // namespace quorvist
