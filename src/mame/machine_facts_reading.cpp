#include "mame/machine_facts_reading.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "mame/machine_facts_cache.h"
#include "mame/machine_facts_reader.h"
#include "outside/child_process.h"

namespace quorvist {

MachineFactsReading::MachineFactsReading(std::chrono::milliseconds silenceLimit)
    : silenceLimit_(silenceLimit) {}

MachineFactsReading::~MachineFactsReading() { stop(); }

bool MachineFactsReading::start(const std::filesystem::path& executable, const ExecutableIdentity& identity) {
  stop();
  ChildProgram program;
  program.executable = executable.string();
  program.arguments = {program.executable, "-listxml"};
  child_ = StreamingChild::start(program);
  if (!child_) return false;
  reader_ = std::make_unique<MachineFactsReader>();
  identity_ = identity;
  lastBytes_ = std::chrono::steady_clock::now();
  return true;
}

std::shared_ptr<const MachineFactsTable> MachineFactsReading::pass() {
  if (!child_) return nullptr;
  bool sound = true;
  bool arrived = false;
  std::size_t left = kFactsPassBytes;
  const auto deliver = [&](std::string_view bytes) {
    arrived = true;
    left -= std::min(left, bytes.size());
    if (sound) sound = reader_->feed(bytes);
  };
  const auto passEnds = std::chrono::steady_clock::now() + kFactsPassTime;
  for (bool open = child_->readAvailable(deliver, left); open && sound && left > 0;
       open = child_->readAvailable(deliver, left)) {
    const auto remaining =
        std::chrono::duration_cast<std::chrono::milliseconds>(passEnds - std::chrono::steady_clock::now());
    if (remaining.count() <= 0) break;
    child_->awaitOutput(remaining);
  }
  const auto now = std::chrono::steady_clock::now();
  if (arrived) lastBytes_ = now;
  if (!sound || now - lastBytes_ >= silenceLimit_) {
    stop();
    return nullptr;
  }
  const std::optional<ExitStatus> ended = child_->ended();
  if (!ended) return nullptr;
  std::optional<MachineFactsTable> table;
  if (!ended->failed()) table = reader_->finish();
  child_.reset();
  reader_.reset();
  // A document without machines tells nothing: it is not kept.
  if (!table || table->size() == 0) return nullptr;
  storeMachineFacts(identity_, *table);
  return std::make_shared<const MachineFactsTable>(std::move(*table));
}

std::size_t MachineFactsReading::machinesRead() const { return reader_ ? reader_->machinesRead() : 0; }

void MachineFactsReading::stop() {
  child_.reset();
  reader_.reset();
}

}  // namespace quorvist
