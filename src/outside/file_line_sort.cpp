#include "outside/file_line_sort.h"

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/regular_file.h"
#include "console/text_ops.h"
#include "outside/line_sort.h"
#include "outside/text_lines.h"

namespace quorvist {

namespace {

constexpr char kEndOfFile = 26;
constexpr std::size_t kReadChunk = 1 << 16;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Reads a DOS text file in blocks of whole lines: each ends after an LF,
// except the last, and none stops inside a line.
class BlockReader {
 public:
  /// `fileBytes`: the file's size when it was opened.
  BlockReader(std::FILE* file, std::size_t blockBytes, std::size_t fileBytes)
      : file_(file), blockBytes_(blockBytes), roomBytes_(std::min(blockBytes, fileBytes) + kReadChunk) {}

  /// The next block; false at the end of the text.
  bool next(std::string& block) {
    // Room for a whole block at once (or the whole of a smaller file):
    // growing it on the way would hold the old text and the new at the
    // same time.
    block.reserve(roomBytes_);
    block.assign(carried_);
    carried_.clear();
    while (!ended_ && (block.size() < blockBytes_ || block.find('\n') == std::string::npos)) read(block);
    if (block.empty()) return false;
    const std::size_t lastEnd = block.rfind('\n');
    if (!ended_ && lastEnd != std::string::npos) {
      carried_.assign(block, lastEnd + 1);
      block.resize(lastEnd + 1);
    }
    return true;
  }

  /// True when the text has been read to its end.
  bool ended() const { return ended_ && carried_.empty(); }
  /// True when a read failed (the path names a directory, say).
  bool failed() const { return std::ferror(file_) != 0; }

 private:
  void read(std::string& block) {
    const std::size_t at = block.size();
    const std::size_t wanted = std::min(kReadChunk, blockBytes_);
    block.resize(at + wanted);
    const std::size_t got = std::fread(block.data() + at, 1, wanted, file_);
    block.resize(at + got);
    if (const std::size_t stop = block.find(kEndOfFile, at); stop != std::string::npos) {
      block.resize(stop);
      ended_ = true;
    }
    if (got < wanted) ended_ = true;
  }

  std::FILE* file_;
  std::size_t blockBytes_;
  std::size_t roomBytes_;
  std::string carried_;
  bool ended_ = false;
};

// A sorted block written out, read back one line at a time.
class Run {
 public:
  explicit Run(File file) : file_(std::move(file)) { std::rewind(file_.get()); }
  ~Run() { std::free(line_); }
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  /// The line at the head of the run; false when it is used up.
  bool advance() {
    const ssize_t got = getline(&line_, &capacity_, file_.get());
    if (got <= 0) return false;
    length_ = static_cast<std::size_t>(got) - 1;
    return true;
  }
  std::string_view line() const { return {line_, length_}; }

 private:
  File file_;
  char* line_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t length_ = 0;
};

std::optional<File> writtenRun(const SortedLines& sorted) {
  File file(std::tmpfile(), std::fclose);
  if (!file) return std::nullopt;
  for (std::size_t i = 0; i < sorted.lineCount(); ++i) {
    const std::string_view line = sorted.line(i);
    std::fwrite(line.data(), 1, line.size(), file.get());
    std::fputc('\n', file.get());
  }
  if (std::fflush(file.get()) != 0) return std::nullopt;
  return file;
}

void emitSorted(std::string_view text, const std::function<void(std::string_view)>& emit) {
  const SortedLines sorted(text);
  for (std::size_t i = 0; i < sorted.lineCount(); ++i) emit(sorted.line(i));
}

// Merges the runs: the least head first, the earlier run's on a tie.
void merge(const std::vector<std::unique_ptr<Run>>& runs, const std::function<void(std::string_view)>& emit) {
  std::vector<Run*> live;
  for (const auto& run : runs) {
    if (run->advance()) live.push_back(run.get());
  }
  while (!live.empty()) {
    std::size_t least = 0;
    for (std::size_t i = 1; i < live.size(); ++i) {
      if (compareIgnoringCase(live[i]->line(), live[least]->line()) < 0) least = i;
    }
    emit(live[least]->line());
    if (!live[least]->advance()) live.erase(live.begin() + static_cast<std::ptrdiff_t>(least));
  }
}

}  // namespace

bool sortFileLines(const std::filesystem::path& path, const std::function<void(std::string_view)>& emit,
                   std::size_t blockBytes) {
  struct stat status {};
  const int fd = openRegularFile(AT_FDCWD, path.c_str(), O_RDONLY | O_CLOEXEC, 0, &status);
  if (fd < 0) return false;
  const File file(::fdopen(fd, "rb"), std::fclose);
  if (!file) ::close(fd);
  if (!file) return false;
  BlockReader reader(file.get(), blockBytes, static_cast<std::size_t>(status.st_size));
  std::string block;
  std::vector<std::unique_ptr<Run>> runs;
  while (reader.next(block)) {
    if (runs.empty() && reader.ended()) break;
    std::optional<File> run = writtenRun(SortedLines(block));
    // Without room for a run, the whole text is sorted in memory after all.
    if (!run) {
      const std::optional<std::string> text = readDosText(path);
      if (!text) return false;
      emitSorted(*text, emit);
      return true;
    }
    runs.push_back(std::make_unique<Run>(std::move(*run)));
  }
  if (reader.failed()) return false;
  if (runs.empty()) {
    emitSorted(block, emit);
  } else {
    merge(runs, emit);
  }
  return true;
}

}  // namespace quorvist
