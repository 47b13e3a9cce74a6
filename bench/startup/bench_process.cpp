/*
 * Starts a child with posix_spawnp, waits for it with wait4 and turns its wall time, peak memory
 * and exit status into one ProcessResult.
 */
#include "bench_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <stdexcept>

extern char** environ;

namespace quorvist::bench {

namespace {

// The pointers lead into the strings themselves, so texts must outlive the result and stay
// unchanged while it is in use. The closing null is the end mark that argv and envp need.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (auto& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ProcessResult runProcess(const std::vector<std::string>& arguments, const std::filesystem::path& output,
                         const std::vector<std::string>& extraEnvironment) {
  std::vector<std::string> argumentTexts = arguments;
  std::vector<std::string> environmentTexts;
  for (char** entry = environ; *entry != nullptr; ++entry) environmentTexts.emplace_back(*entry);
  environmentTexts.insert(environmentTexts.end(), extraEnvironment.begin(), extraEnvironment.end());
  std::vector<char*> argv = pointersTo(argumentTexts);
  std::vector<char*> envp = pointersTo(environmentTexts);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Applied in the child only: descriptor 1 becomes the file there, while the caller's own
  // standard output stays as it was.
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot start " + arguments.front());

  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  // A child ended by a signal has no exit status, so it gets -1.
  return ProcessResult{std::chrono::duration<double>(end - start).count(), usage.ru_maxrss,
                       WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

}  // namespace quorvist::bench
