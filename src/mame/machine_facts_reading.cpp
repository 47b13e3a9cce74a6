#include "mame/machine_facts_reading.h"

#include <errno.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

#include "console/blocked_signals.h"
#include "mame/machine_facts_cache.h"
#include "mame/machine_facts_reader.h"
#include "outside/child_process.h"

namespace quorvist {

namespace {

// What the thread reads before it looks again whether it is to stop.
constexpr std::size_t kReadAtOnce = std::size_t{1} << 20;
// What the thread waits for MAME to write before it reads, for at most
// kChunkWaitMost (so the progress of a slow writer still moves).
constexpr std::size_t kReadChunk = std::size_t{1} << 18;
constexpr std::chrono::milliseconds kChunkWaitMost{20};
// How often the thread looks whether MAME, its output whole, has ended.
constexpr std::chrono::milliseconds kEndPoll{2};

// Makes `wake` readable.
void wakeUp(int wake) {
  const std::uint64_t one = 1;
  while (::write(wake, &one, sizeof one) < 0 && errno == EINTR) {
  }
}

}  // namespace

// One reading: its child, its thread, and what the thread tells the caller.
// The child and the reader are the thread's alone once it runs.
struct MachineFactsReading::Work {
  Work(std::unique_ptr<StreamingChild> started, const ExecutableIdentity& executable, std::size_t expected,
       std::chrono::milliseconds silence)
      : child(std::move(started)),
        identity(executable),
        expectedMachines(expected),
        silenceLimit(silence),
        wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

  ~Work() {
    stopWanted.store(true);
    if (thread.joinable()) {
      wakeUp(wake);
      thread.join();
    }
    if (wake >= 0) ::close(wake);
  }
  Work(const Work&) = delete;
  Work& operator=(const Work&) = delete;

  // The thread's body: the pipe read to its end (or to a failure, the
  // silence limit or a stop), the child's end waited for, and a sound
  // table stored. The child goes before the thread ends.
  void read() {
    try {
      table = readToTheEnd();
    } catch (const std::exception&) {
      // Out of memory or threads: read as a reading that failed.
      table = nullptr;
    }
    child.reset();
    done.store(true, std::memory_order_release);
  }

  std::shared_ptr<const MachineFactsTable> readToTheEnd() {
    MachineFactsReader reader(kMachineFactsFragment, expectedMachines);
    bool sound = true;
    bool arrived = false;
    const auto deliver = [&](std::string_view bytes) {
      arrived = true;
      if (sound) sound = reader.feed(bytes);
      machinesRead.store(reader.machinesRead(), std::memory_order_relaxed);
    };
    auto lastBytes = std::chrono::steady_clock::now();
    std::optional<ExitStatus> ended;
    while (!stopWanted.load() && sound) {
      arrived = false;
      const bool open = child->readAvailable(deliver, kReadAtOnce);
      const auto now = std::chrono::steady_clock::now();
      if (arrived) lastBytes = now;
      if (!open && (ended = child->ended())) break;
      const auto silent = now - lastBytes;
      if (silent >= silenceLimit) return nullptr;
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(silenceLimit - silent);
      child->awaitOutput(std::min(left, open ? kChunkWaitMost : kEndPoll), wake, kReadChunk);
    }
    if (!ended || ended->failed() || !sound) return nullptr;
    std::optional<MachineFactsTable> read = reader.finish();
    machinesRead.store(reader.machinesRead(), std::memory_order_relaxed);
    // A document without machines tells nothing: it is not kept.
    if (!read || read->size() == 0 || stopWanted.load()) return nullptr;
    storeMachineFacts(identity, *read);
    return std::make_shared<const MachineFactsTable>(std::move(*read));
  }

  std::unique_ptr<StreamingChild> child;
  const ExecutableIdentity identity;
  const std::size_t expectedMachines;
  const std::chrono::milliseconds silenceLimit;
  const int wake;  // readable once the thread is to stop
  std::atomic<bool> stopWanted{false};
  std::atomic<bool> done{false};
  std::atomic<std::size_t> machinesRead{0};
  std::shared_ptr<const MachineFactsTable> table;  // the thread's, until done
  std::thread thread;
};

MachineFactsReading::MachineFactsReading(std::chrono::milliseconds silenceLimit)
    : silenceLimit_(silenceLimit) {}

MachineFactsReading::~MachineFactsReading() { stop(); }

bool MachineFactsReading::start(const std::filesystem::path& executable, const ExecutableIdentity& identity,
                                std::size_t expectedMachines) {
  stop();
  ChildProgram program;
  program.executable = executable.string();
  program.arguments = {program.executable, "-listxml"};
  std::unique_ptr<StreamingChild> child = StreamingChild::start(program);
  if (!child) return false;
  auto work = std::make_unique<Work>(std::move(child), identity, expectedMachines, silenceLimit_);
  if (work->wake < 0) return false;
  {
    const BlockedSignals signalsStayHere;
    work->thread = std::thread([reading = work.get()] { reading->read(); });
  }
  work_ = std::move(work);
  return true;
}

std::shared_ptr<const MachineFactsTable> MachineFactsReading::pass() {
  if (!work_ || !work_->done.load(std::memory_order_acquire)) return nullptr;
  work_->thread.join();
  std::shared_ptr<const MachineFactsTable> table = std::move(work_->table);
  work_.reset();
  return table;
}

std::size_t MachineFactsReading::machinesRead() const {
  return work_ ? work_->machinesRead.load(std::memory_order_relaxed) : 0;
}

void MachineFactsReading::stop() { work_.reset(); }

}  // namespace quorvist
