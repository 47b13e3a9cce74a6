#include "outside/child_process.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "console/blocked_signals.h"
#include "console/ending_signals.h"
#include "outside/descriptor.h"

namespace quorvist {

namespace {

// How long the parent waits for output before it calls the idle handler.
constexpr int kIdleMilliseconds = 50;
constexpr int kPipeSize = 1 << 20;
constexpr std::size_t kReadSize = 1 << 16;
// How long a large pipe's reader sleeps while the pipe fills.
constexpr std::chrono::microseconds kChunkPause{100};
// How long a streaming child's reader sleeps while a chunk fills.
constexpr std::chrono::milliseconds kChunkWait{1};
// After an interrupt, the time the child has to end on SIGTERM before it
// gets SIGKILL.
constexpr std::chrono::seconds kInterruptGrace{3};

// True when a child with this input may read the program's terminal and
// the program has it now, so that it can lend it to the child.
bool mayLendTerminal(const ChildStream& input) {
  return input.kind == ChildStream::Kind::inherit && programHasTerminal();
}

// The spawn's file actions and attributes, and the parent's ends of the
// pipes; everything is released with the object.
class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attributes_);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGTTOU);
    sigset_t unblocked;
    sigemptyset(&unblocked);
    posix_spawnattr_setsigdefault(&attributes_, &defaults);
    posix_spawnattr_setsigmask(&attributes_, &unblocked);
    // A group of its own: a signal that ends the program reaches all of
    // it, and what it leaves running is found by the group.
    posix_spawnattr_setpgroup(&attributes_, 0);
    posix_spawnattr_setflags(&attributes_,
                             POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
    for (int& fd : pipeEnds_) closeEnd(fd);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  // Connects the child's stream `target` (0, 1 or 2); false when no pipe
  // could be made.
  bool connect(int target, const ChildStream& stream) {
    switch (stream.kind) {
      case ChildStream::Kind::inherit:
        return true;
      case ChildStream::Kind::nullDevice:
        posix_spawn_file_actions_addopen(&actions_, target, "/dev/null", target == 0 ? O_RDONLY : O_WRONLY,
                                         0);
        return true;
      case ChildStream::Kind::descriptor:
        posix_spawn_file_actions_adddup2(&actions_, stream.fd, target);
        return true;
      case ChildStream::Kind::asOutput:
        posix_spawn_file_actions_adddup2(&actions_, 1, target);
        return true;
      case ChildStream::Kind::pipe:
        break;
    }
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    // A listing of megabytes: a larger pipe lets it arrive in fewer
    // turns between the two processes. Where the system refuses, the
    // default size serves as well.
    if (stream.large) {
      fcntl(ends[0], F_SETPIPE_SZ, kPipeSize);
      const int size = fcntl(ends[0], F_GETPIPE_SZ);
      chunkSizes_[static_cast<std::size_t>(target)] = size > 0 ? static_cast<std::size_t>(size) / 2 : 0;
    }
    pipeEnds_[static_cast<std::size_t>(target)] = ends[0];
    childEnds_[static_cast<std::size_t>(target)] = ends[1];
    posix_spawn_file_actions_adddup2(&actions_, ends[1], target);
    return true;
  }

  bool spawn(const ChildProgram& program, pid_t& pid) {
    std::vector<char*> argv;
    for (const std::string& argument : program.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const int failed =
        posix_spawn(&pid, program.executable.c_str(), &actions_, &attributes_, argv.data(), environ);
    for (int& fd : childEnds_) closeEnd(fd);
    return failed == 0;
  }

  int& pipeEnd(int target) { return pipeEnds_[static_cast<std::size_t>(target)]; }
  // The parent's end of a pipe, handed over to the caller.
  int takePipeEnd(int target) { return std::exchange(pipeEnd(target), -1); }
  // How much a large pipe is to hold before it is read while the child
  // runs; 0 for a pipe read as soon as anything arrives.
  std::size_t chunkSize(int target) const { return chunkSizes_[static_cast<std::size_t>(target)]; }

 private:
  static void closeEnd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }

  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
  std::array<int, 3> pipeEnds_{-1, -1, -1};
  std::array<int, 3> childEnds_{-1, -1, -1};
  std::array<std::size_t, 3> chunkSizes_{0, 0, 0};
};

// Reads at most `most` bytes of what is waiting on the pipe: the number of
// bytes, 0 once it is closed.
std::size_t drain(int fd, const std::function<void(std::string_view)>& deliver, std::size_t most) {
  char buffer[kReadSize];
  ssize_t got;
  do {
    got = ::read(fd, buffer, std::min(most, sizeof buffer));
  } while (got < 0 && errno == EINTR);
  if (got <= 0) return 0;
  if (deliver) deliver(std::string_view(buffer, static_cast<std::size_t>(got)));
  return static_cast<std::size_t>(got);
}

constexpr std::string_view kEndedForTerminal =
    "\r\nThe program stopped to use the terminal (stty tostop?) and was ended.\r\n";

// What a stopped child gets, as a shell's job gets it: one that waits for
// the terminal gets it where the program may lend it, and is ended where
// it may never have it; a job stopped as a whole (Ctrl-Z, SIGSTOP, or for
// the terminal while the program is in the background) stops the program
// with it.
void answerStop(int stopSignal, ChildSignals& signals, const ChildListener& listener) {
  const bool forTerminal = stopSignal == SIGTTIN || stopSignal == SIGTTOU;
  if (forTerminal && !signals.watchesStops()) {
    signals.endForTerminal();
    if (listener.errors) listener.errors(kEndedForTerminal);
  } else if (forTerminal && programHasTerminal()) {
    signals.lendTerminal();
  } else {
    signals.stopWithChild();
  }
}

// How a child that waitpid reported ended.
ExitStatus endOf(int status) {
  if (WIFSIGNALED(status)) return ExitStatus{.code = 0, .signal = WTERMSIG(status)};
  return ExitStatus{.code = WEXITSTATUS(status), .signal = 0};
}

// How the child ended, once it has; nothing while it runs (a stop is
// answered on the way). A child that cannot be waited for any more counts
// as ended.
std::optional<ExitStatus> childEnd(pid_t pid, ChildSignals& signals, const ChildListener& listener) {
  int status = 0;
  pid_t done;
  do {
    done = waitpid(pid, &status, WNOHANG | WUNTRACED);
  } while (done < 0 && errno == EINTR);
  if (done == 0) return std::nullopt;
  if (done < 0) return ExitStatus{};
  if (WIFSTOPPED(status)) {
    answerStop(WSTOPSIG(status), signals, listener);
    return std::nullopt;
  }
  return endOf(status);
}

// After an interrupt: SIGTERM to the child's group (again: the interrupt
// may come before the group is recorded), then SIGKILL once the grace time
// has passed.
class InterruptEscalation {
 public:
  InterruptEscalation(pid_t group, const ChildSignals& signals) : group_(group), signals_(signals) {}
  void check() {
    if (!signals_.interruptRequested() || killed_) return;
    const auto now = std::chrono::steady_clock::now();
    if (!terminated_) {
      terminated_ = true;
      interruptedAt_ = now;
      kill(-group_, SIGTERM);
    } else if (now - interruptedAt_ >= kInterruptGrace) {
      killed_ = true;
      kill(-group_, SIGKILL);
    }
  }

 private:
  pid_t group_;
  const ChildSignals& signals_;
  std::chrono::steady_clock::time_point interruptedAt_{};
  bool terminated_ = false;
  bool killed_ = false;
};

// The child's limits: the bytes its pipes brought and the time it ran,
// checked as the run goes on. Without limits the listener's handlers are
// used as they are, so a run without them counts nothing.
class RunLimits {
 public:
  RunLimits(pid_t group, const ChildLimits& limits, const std::function<void()>& reached)
      : group_(group), limits_(limits), reached_(reached), started_(std::chrono::steady_clock::now()) {}

  std::function<void(std::string_view)> limited(const std::function<void(std::string_view)>& deliver) {
    if (limits_.outputCap == 0 && limits_.deadline.count() == 0) return deliver;
    return [this, &deliver](std::string_view bytes) {
      if (cut_) return;
      brought_ += bytes.size();
      if (limits_.outputCap != 0 && brought_ > limits_.outputCap) {
        cutShort();
      } else if (deliver) {
        deliver(bytes);
      }
    };
  }

  bool cut() const { return cut_; }

  void checkDeadline() {
    if (!cut_ && limits_.deadline.count() != 0 &&
        std::chrono::steady_clock::now() - started_ >= limits_.deadline) {
      cutShort();
    }
  }

 private:
  void cutShort() {
    cut_ = true;
    kill(-group_, SIGKILL);
    if (reached_) reached_();
  }

  pid_t group_;
  ChildLimits limits_;
  const std::function<void()>& reached_;
  std::chrono::steady_clock::time_point started_;
  std::size_t brought_ = 0;
  bool cut_ = false;
};

// The bytes waiting in the pipe now.
std::size_t waiting(int fd) {
  int bytes = 0;
  return fd >= 0 && ioctl(fd, FIONREAD, &bytes) == 0 && bytes > 0 ? static_cast<std::size_t>(bytes) : 0;
}

// Passes on `bytes` bytes that are waiting on the pipe; false when it was
// found closed first.
bool drainWaiting(int fd, const std::function<void(std::string_view)>& deliver, std::size_t bytes) {
  while (bytes > 0) {
    const std::size_t got = drain(fd, deliver, bytes);
    if (got == 0) return false;
    bytes -= got;
  }
  return true;
}

// Reads what a pipe that poll found ready holds; false once it is closed.
// A large pipe waits for a chunk while it is still open: an emulator
// writes its listing in hundreds of thousands of small pieces, and a
// reader woken for each makes it take 1.7 times as long as into /dev/null
// (read in chunks, 1.3 times; into a file, 2.1 times).
bool readReady(int fd, short events, std::size_t chunkSize,
               const std::function<void(std::string_view)>& deliver, bool& waitingForChunk) {
  if (chunkSize == 0) return drain(fd, deliver, kReadSize) != 0;
  const std::size_t bytes = waiting(fd);
  if (bytes == 0) return drain(fd, deliver, kReadSize) != 0;
  if (bytes < chunkSize && (events & POLLHUP) == 0) {
    waitingForChunk = true;
    return true;
  }
  return drainWaiting(fd, deliver, bytes);
}

// A task's /proc stat line: its fields from the state on (kStateField),
// none when it cannot be read.
std::vector<std::string> statFields(const std::filesystem::path& stat) {
  std::ifstream file(stat);
  std::string line;
  std::getline(file, line);
  // "pid (command) state ppid pgrp ...": the command may hold anything.
  const std::size_t end = line.rfind(") ");
  if (end == std::string::npos) return {};
  std::istringstream in(line.substr(end + 2));
  std::vector<std::string> fields;
  for (std::string field; in >> field;) fields.push_back(field);
  return fields;
}

// Where stat's fields stand in statFields (proc(5) counts from 1, and the
// state is its field 3).
constexpr std::size_t kStateField = 0;
constexpr std::size_t kGroupField = 2;
constexpr std::size_t kFlagsField = 6;
constexpr std::size_t kMemoryField = 20;
constexpr std::size_t kExitCodeField = 49;
// PF_EXITING in a task's flags: the task has begun to exit.
constexpr unsigned long kTaskExiting = 0x4;

// The number in a field; nothing when there is none.
std::optional<long> numberField(const std::vector<std::string>& fields, std::size_t at) {
  long number = 0;
  if (at >= fields.size()) return std::nullopt;
  const std::string& field = fields[at];
  const auto [end, failure] = std::from_chars(field.data(), field.data() + field.size(), number);
  if (failure != std::errc{} || end != field.data() + field.size()) return std::nullopt;
  return number;
}

bool exiting(const std::vector<std::string>& fields) {
  const std::optional<long> flags = numberField(fields, kFlagsField);
  return flags && (static_cast<unsigned long>(*flags) & kTaskExiting) != 0;
}

// How the child ends, once every thread of it has begun to exit and its
// main thread has let go of its memory, so that its exit code is set and
// all it wrote is in its pipes; nothing before. The kernel takes a large
// process's memory apart before it closes its files: MAME's pipes close
// some 17 ms after it has called exit.
std::optional<ExitStatus> leaving(pid_t pid) {
  const std::filesystem::path process = "/proc/" + std::to_string(pid);
  std::error_code error;
  bool anyTask = false;
  for (const auto& task : std::filesystem::directory_iterator(process / "task", error)) {
    if (!exiting(statFields(task.path() / "stat"))) return std::nullopt;
    anyTask = true;
  }
  if (error || !anyTask) return std::nullopt;
  const std::vector<std::string> main = statFields(process / "stat");
  const std::optional<long> memory = numberField(main, kMemoryField);
  const std::optional<long> code = numberField(main, kExitCodeField);
  if (memory != 0 || !code) return std::nullopt;
  return endOf(static_cast<int>(*code));
}

// Looks, at most once a millisecond, whether a child whose output has
// stopped growing is leaving(): MAME's listing is through some 17 ms
// before its pipes close. Only for a child with a large output, where
// this is worth the looks.
class LeavingWatch {
 public:
  LeavingWatch(pid_t pid, bool on) : pid_(pid), on_(on) {}

  /// How long a poll may wait before the next look.
  int pollMilliseconds() const { return on_ ? static_cast<int>(kLookEvery.count()) : kIdleMilliseconds; }

  /// True when a poll that timed out is to call the idle handler: each
  /// time, or with the looks once in kIdleMilliseconds.
  bool idleDue() {
    const auto now = std::chrono::steady_clock::now();
    if (on_ && now - lastIdle_ < std::chrono::milliseconds(kIdleMilliseconds)) return false;
    lastIdle_ = now;
    return true;
  }

  /// The child's end when it is seen leaving; `output()` counts the bytes
  /// of its output seen so far, read or waiting.
  template <typename Count>
  std::optional<ExitStatus> look(const Count& output) {
    const auto now = std::chrono::steady_clock::now();
    if (!on_ || now - lastLook_ < kLookEvery) return std::nullopt;
    lastLook_ = now;
    if (const std::size_t seen = output(); seen != lastOutput_) {
      lastOutput_ = seen;
      return std::nullopt;
    }
    return leaving(pid_);
  }

 private:
  static constexpr std::chrono::milliseconds kLookEvery{1};

  pid_t pid_;
  bool on_;
  std::chrono::steady_clock::time_point lastLook_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point lastIdle_ = lastLook_;
  std::size_t lastOutput_ = 0;
};

// True while a process of the group lives. Neither a zombie counts (it
// only waits for whoever adopted it to reap it, which may take its time)
// nor a process that has begun to exit.
bool groupAlive(pid_t group) {
  if (kill(-group, 0) != 0) return false;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::vector<std::string> fields = statFields(entry.path() / "stat");
    if (numberField(fields, kGroupField) == group && fields[kStateField] != "Z" && !exiting(fields))
      return true;
  }
  return false;
}

// What a run left behind in its group: SIGTERM, then SIGKILL for what is
// still alive after the grace time.
void endLeftovers(pid_t group) {
  kill(-group, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + kInterruptGrace;
  while (groupAlive(group)) {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(-group, SIGKILL);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kIdleMilliseconds));
  }
}

// Waits on a thread of its own for a child whose end was seen before the
// system let it go, so that no zombie is left of it, and then ends what
// it left behind in its group as endLeftovers does (which, unlike there,
// may outlive a program that ends within the grace time).
void reapLater(pid_t pid) {
  const auto reap = [pid] {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    endLeftovers(pid);
  };
  const BlockedSignals signalsStayHere;
  try {
    std::thread(reap).detach();
  } catch (const std::system_error&) {
    reap();
  }
}

// Passes output on until the child has ended, then what its pipes hold at
// that moment: processes it left running may keep them open and go on
// writing, so they get SIGTERM then (SIGKILL after the grace time) and
// nothing more is read. After an
// interrupt the child's group has kInterruptGrace to end on SIGTERM
// before SIGKILL. Returns how the child ended.
ExitStatus pump(pid_t pid, SpawnSetup& setup, const ChildListener& listener, ChildSignals& signals,
                const ChildLimits& childLimits) {
  std::array<int*, 2> pipes{&setup.pipeEnd(1), &setup.pipeEnd(2)};
  std::array<std::size_t, 2> chunkSizes{setup.chunkSize(1), setup.chunkSize(2)};
  RunLimits limits(pid, childLimits, listener.limitReached);
  const std::array<std::function<void(std::string_view)>, 2> limited{limits.limited(listener.output),
                                                                     limits.limited(listener.errors)};
  std::size_t received = 0;
  const auto counted = [&received](const std::function<void(std::string_view)>& deliver) {
    return [&received, &deliver](std::string_view bytes) {
      received += bytes.size();
      if (deliver) deliver(bytes);
    };
  };
  const std::array<std::function<void(std::string_view)>, 2> delivered{counted(limited[0]),
                                                                       counted(limited[1])};
  std::array<const std::function<void(std::string_view)>*, 2> deliver{&delivered[0], &delivered[1]};
  InterruptEscalation escalation(pid, signals);
  LeavingWatch leavingWatch(pid, chunkSizes[0] != 0 || chunkSizes[1] != 0);
  bool reaped = true;
  // Readable when the child ends, so that the wait for it never sits out
  // a poll's timeout after its pipes have closed; where the system has
  // none, the timeout serves.
  const Descriptor exitWatch(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
  std::optional<ExitStatus> ended;
  while (!(ended = childEnd(pid, signals, listener))) {
    std::array<pollfd, 3> watched{
        {{*pipes[0], POLLIN, 0}, {*pipes[1], POLLIN, 0}, {exitWatch.get(), POLLIN, 0}}};
    const int ready = poll(watched.data(), watched.size(), leavingWatch.pollMilliseconds());
    escalation.check();
    limits.checkDeadline();
    if (ready < 0 && errno == EINTR) continue;
    if ((ended = leavingWatch.look([&] { return received + waiting(*pipes[0]) + waiting(*pipes[1]); }))) {
      reaped = false;
      break;
    }
    if (ready <= 0) {
      if (listener.idle && leavingWatch.idleDue()) listener.idle();
      continue;
    }
    bool waitingForChunk = false;
    for (std::size_t i = 0; i < pipes.size(); ++i) {
      if (watched[i].revents != 0 &&
          !readReady(*pipes[i], watched[i].revents, chunkSizes[i], *deliver[i], waitingForChunk)) {
        ::close(*pipes[i]);
        *pipes[i] = -1;
      }
    }
    if (waitingForChunk) std::this_thread::sleep_for(kChunkPause);
  }
  std::array<std::size_t, 2> left{waiting(*pipes[0]), waiting(*pipes[1])};
  if (reaped) {
    endLeftovers(pid);
  } else {
    reapLater(pid);
  }
  for (std::size_t i = 0; i < pipes.size(); ++i) drainWaiting(*pipes[i], *deliver[i], left[i]);
  ended->endedByProgram = signals.interruptRequested() || limits.cut();
  ended->endedForTerminal = signals.endedForTerminal();
  return *ended;
}

}  // namespace

std::optional<ExitStatus> runChild(const ChildProgram& program, const ChildListener& listener) {
  ChildSignals signals;
  SpawnSetup setup;
  if (!setup.connect(0, program.input) || !setup.connect(1, program.output) ||
      !setup.connect(2, program.errors)) {
    return std::nullopt;
  }
  pid_t pid = 0;
  if (!setup.spawn(program, pid)) return std::nullopt;
  signals.started(pid, mayLendTerminal(program.input));
  return pump(pid, setup, listener, signals, program.limits);
}

namespace {

// All that the file holds, from its start.
std::string wholeFile(int fd) {
  std::string text;
  char buffer[kReadSize];
  for (off_t at = 0;;) {
    const ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return text;
    text.append(buffer, static_cast<std::size_t>(got));
    at += got;
  }
}

}  // namespace

BackgroundChild::BackgroundChild(const ChildProgram& program) : started_(std::chrono::steady_clock::now()) {
  output_ = ::memfd_create("quorvist-output", MFD_CLOEXEC);
  errors_ = ::memfd_create("quorvist-errors", MFD_CLOEXEC);
  if (output_ < 0 || errors_ < 0) return;
  SpawnSetup setup;
  setup.connect(0, {ChildStream::Kind::nullDevice, -1});
  setup.connect(1, {ChildStream::Kind::descriptor, output_});
  setup.connect(2, {ChildStream::Kind::descriptor, errors_});
  pid_t pid = 0;
  if (setup.spawn(program, pid)) pid_ = pid;
}

BackgroundChild::~BackgroundChild() {
  if (pid_ > 0) {
    kill(-pid_, SIGKILL);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  if (output_ >= 0) ::close(output_);
  if (errors_ >= 0) ::close(errors_);
}

std::optional<BackgroundAnswer> BackgroundChild::finish(std::chrono::milliseconds deadline,
                                                        const std::function<void()>& idle) {
  if (pid_ <= 0) return std::nullopt;
  BackgroundAnswer answer;
  const Descriptor exitWatch(static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0)));
  int status = 0;
  pid_t done;
  while ((done = waitpid(pid_, &status, WNOHANG)) == 0 || (done < 0 && errno == EINTR)) {
    const auto left = deadline - std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - started_);
    if (left.count() <= 0) {
      answer.cut = true;
      kill(-pid_, SIGKILL);
      while ((done = waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
      }
      break;
    }
    pollfd watched{exitWatch.get(), POLLIN, 0};
    if (poll(&watched, 1, static_cast<int>(std::min<long>(left.count(), kIdleMilliseconds))) == 0 && idle) {
      idle();
    }
  }
  if (done > 0 && WIFSIGNALED(status)) answer.ended = ExitStatus{.code = 0, .signal = WTERMSIG(status)};
  if (done > 0 && WIFEXITED(status)) answer.ended = ExitStatus{.code = WEXITSTATUS(status), .signal = 0};
  kill(-pid_, SIGTERM);
  pid_ = -1;
  answer.output = wholeFile(output_);
  answer.errors = wholeFile(errors_);
  return answer;
}

namespace {

// The idle I/O class (linux/ioprio.h): the disk is used only when no one
// else wants it.
constexpr int kIoPriorityWhoProcess = 1;
constexpr int kIoPriorityClassIdle = 3;
constexpr int kIoPriorityClassShift = 13;
constexpr int kLowestNice = 19;
// How often stop() looks whether the child has ended within its grace.
constexpr std::chrono::milliseconds kStopPoll{5};

// Lowers a child's CPU and I/O priority as far as they go. Done from the
// parent right after the spawn (posix_spawn sets neither): the child has
// run for no more than its exec by then.
void lowerPriority(pid_t pid) {
  ::setpriority(PRIO_PROCESS, static_cast<id_t>(pid), kLowestNice);
  ::syscall(SYS_ioprio_set, kIoPriorityWhoProcess, pid, kIoPriorityClassIdle << kIoPriorityClassShift);
}

}  // namespace

std::unique_ptr<StreamingChild> StreamingChild::start(const ChildProgram& program) {
  SpawnSetup setup;
  if (!setup.connect(0, {ChildStream::Kind::nullDevice}) ||
      !setup.connect(1, {ChildStream::Kind::pipe, -1, true}) ||
      !setup.connect(2, {ChildStream::Kind::nullDevice})) {
    return nullptr;
  }
  pid_t pid = 0;
  if (!setup.spawn(program, pid)) return nullptr;
  lowerPriority(pid);
  const std::size_t chunkAtMost = setup.chunkSize(1);
  const int output = setup.takePipeEnd(1);
  ::fcntl(output, F_SETFL, ::fcntl(output, F_GETFL) | O_NONBLOCK);
  return std::unique_ptr<StreamingChild>(new StreamingChild(pid, output, chunkAtMost));
}

StreamingChild::~StreamingChild() {
  stop();
  if (output_ >= 0) ::close(output_);
}

bool StreamingChild::readAvailable(const std::function<void(std::string_view)>& deliver, std::size_t most) {
  while (output_ >= 0 && most > 0) {
    char buffer[kReadSize];
    ssize_t got;
    do {
      got = ::read(output_, buffer, std::min(most, sizeof buffer));
    } while (got < 0 && errno == EINTR);
    if (got < 0 && errno == EAGAIN) return true;
    if (got <= 0) {
      ::close(output_);
      output_ = -1;
      break;
    }
    most -= static_cast<std::size_t>(got);
    if (deliver) deliver(std::string_view(buffer, static_cast<std::size_t>(got)));
  }
  return output_ >= 0;
}

void StreamingChild::awaitOutput(std::chrono::milliseconds most, int wake, std::size_t chunk) {
  const auto giveUp = std::chrono::steady_clock::now() + most;
  for (auto left = most; left.count() > 0;
       left = std::chrono::ceil<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now())) {
    std::array<pollfd, 2> watched{{{output_, POLLIN, 0}, {wake, POLLIN, 0}}};
    if (::poll(watched.data(), watched.size(), static_cast<int>(left.count())) <= 0) return;
    if (watched[1].revents != 0 || (watched[0].revents & ~POLLIN) != 0 ||
        waiting(output_) >= std::min(chunk, chunkAtMost_))
      return;
    // Part of a chunk waits: the writer is given the time to write more.
    pollfd woken{wake, POLLIN, 0};
    if (::poll(&woken, 1, static_cast<int>(kChunkWait.count())) != 0) return;
  }
}

std::optional<ExitStatus> StreamingChild::ended() {
  if (status_ || output_ >= 0) return status_;
  int status = 0;
  pid_t done;
  do {
    done = ::waitpid(pid_, &status, WNOHANG);
  } while (done < 0 && errno == EINTR);
  if (done != 0) status_ = done < 0 ? ExitStatus{} : endOf(status);
  return status_;
}

void StreamingChild::stop(std::chrono::milliseconds grace) {
  if (status_) return;
  ::kill(-pid_, SIGTERM);
  const auto giveUp = std::chrono::steady_clock::now() + grace;
  int status = 0;
  pid_t done;
  while ((done = ::waitpid(pid_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(kStopPoll);
  }
  if (done == 0) {
    ::kill(-pid_, SIGKILL);
    do {
      done = ::waitpid(pid_, &status, 0);
    } while (done < 0 && errno == EINTR);
  }
  // What the group left behind goes with it.
  ::kill(-pid_, SIGKILL);
  status_ = done < 0 ? ExitStatus{} : endOf(status);
}

}  // namespace quorvist
