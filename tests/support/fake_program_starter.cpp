/*
 * Records each start and plays back a canned answer in place of running a program. In the
 * foreground the answer is cut into small pieces and sent to the takeover if there is one,
 * otherwise as bytes to a file output or through a line collector as lines; a discarded output
 * gets nothing. A background start hands out a run whose finish returns the prepared answer.
 */
#include "support/fake_program_starter.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "outside/line_collector.h"

namespace quorvist::testing {

namespace {

constexpr std::size_t kPieceSize = 7;

class FakeBackgroundRun final : public BackgroundRun {
 public:
  explicit FakeBackgroundRun(std::optional<BackgroundAnswer> answer) : answer_(std::move(answer)) {}
  std::optional<BackgroundAnswer> finish() override { return answer_; }

 private:
  std::optional<BackgroundAnswer> answer_;
};

// A 16-byte answer arrives as 7, 7 and 2 bytes. substr shortens the last piece by itself, but
// remove_prefix past the end is undefined, hence the min.
void inPieces(std::string_view bytes, const std::function<void(std::string_view)>& deliver) {
  for (; !bytes.empty(); bytes.remove_prefix(std::min(kPieceSize, bytes.size()))) {
    deliver(bytes.substr(0, kPieceSize));
  }
}

}  // namespace

ExitStatus FakeProgramStarter::start(const std::filesystem::path& executable, const Command& command,
                                     CommandOutput& output, const OutputTakeover* takeover) {
  starts.push_back({executable, command.arguments, takeover != nullptr});
  if (takeover != nullptr) {
    inPieces(answer, takeover->bytes);
    if (takeover->end) takeover->end();
  } else if (output.toFile()) {
    inPieces(answer, [&output](std::string_view bytes) { output.bytes(bytes); });
  } else if (!output.discarded()) {
    LineCollector lines([&output](std::string_view line) { output.line(line); });
    inPieces(answer, [&lines](std::string_view bytes) { lines.write(bytes); });
    lines.finish();
  }
  return status;
}

// The deadline goes unused, since the prepared answer is ready at once.
std::unique_ptr<BackgroundRun> FakeProgramStarter::startInBackground(const std::filesystem::path& executable,
                                                                     const Command& command,
                                                                     std::chrono::milliseconds) {
  starts.push_back({executable, command.arguments, false, true});
  return std::make_unique<FakeBackgroundRun>(backgroundAnswer);
}

}  // namespace quorvist::testing
