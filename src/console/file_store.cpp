/*
 * Gives files two interchangeable homes, the disk and a map in memory, behind the same source and
 * sink interfaces. A caller first turns a DOS name into a stored name with nameOf, then opens or
 * replaces by that result, since those calls do no case-blind search themselves. Disk sources and
 * sinks own their descriptor; memory ones only point into the map, so the store must outlive them.
 */
#include "console/file_store.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "console/dos_path.h"
#include "console/file_writing.h"
#include "console/regular_file.h"
#include "console/text_ops.h"

namespace fs = std::filesystem;

namespace quorvist {

namespace {

class DiskSource : public FileSource {
 public:
  explicit DiskSource(int fd) : fd_(fd) {}
  ~DiskSource() override { ::close(fd_); }
  DiskSource(const DiskSource&) = delete;
  DiskSource& operator=(const DiskSource&) = delete;
  bool read(char* into, std::size_t most, std::size_t& got) override {
    ssize_t done;
    do {
      done = ::read(fd_, into, most);
    } while (done < 0 && errno == EINTR);
    // The end of the file and a failed read both give 0 bytes; only the return value tells them
    // apart.
    got = done > 0 ? static_cast<std::size_t>(done) : 0;
    return done >= 0;
  }

 private:
  int fd_;
};

class DiskSink : public FileSink {
 public:
  // The writer moves in, so a sink dropped unclosed still closes its file through FileWriter's
  // destructor, but a failure there goes unseen.
  explicit DiskSink(FileWriter file) : file_(std::move(file)) {}
  bool write(std::string_view bytes) override { return file_.write(bytes); }
  bool close() override { return file_.close(); }

 private:
  FileWriter file_;
};

class MemorySource : public FileSource {
 public:
  explicit MemorySource(std::string_view content) : content_(content) {}
  bool read(char* into, std::size_t most, std::size_t& got) override {
    got = std::min(most, content_.size());
    std::copy_n(content_.data(), got, into);
    // Only the view shrinks, not the stored text: 5 bytes read 2 at a time give 2, 2, 1, then 0.
    content_.remove_prefix(got);
    return true;
  }

 private:
  std::string_view content_;
};

class MemorySink : public FileSink {
 public:
  explicit MemorySink(std::string& content) : content_(content) { content_.clear(); }
  bool write(std::string_view bytes) override {
    content_ += bytes;
    return true;
  }
  bool close() override { return true; }

 private:
  // Adding other files to the map does not move this string, so the reference holds while its own
  // entry exists.
  std::string& content_;
};

}  // namespace

std::string DiskFileStore::nameOf(std::string_view dosName) { return nativePath(dosName).string(); }

std::unique_ptr<FileSource> DiskFileStore::openForReading(const std::string& name) {
  const int fd = openRegularFile(AT_FDCWD, name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  return std::make_unique<DiskSource>(fd);
}

std::unique_ptr<FileSink> DiskFileStore::openForWriting(const std::string& name) {
  FileWriter file(name);
  if (!file.opened()) return nullptr;
  return std::make_unique<DiskSink>(std::move(file));
}

bool DiskFileStore::replace(const std::string& name, std::string_view content) {
  return replaceFileAtomically(name, content);
}

void MemoryFileStore::put(const std::string& name, std::string content) { files_[name] = std::move(content); }

std::map<std::string, std::string>::const_iterator MemoryFileStore::find(std::string_view dosName) const {
  // Names differing only in case can coexist, so an exact match must win; failing that, the first
  // in map order does: AB finds Ab before aB.
  if (const auto exact = files_.find(std::string(dosName)); exact != files_.end()) return exact;
  const std::string wanted = upper(dosName);
  return std::find_if(files_.begin(), files_.end(),
                      [&wanted](const auto& entry) { return upper(entry.first) == wanted; });
}

const std::string* MemoryFileStore::content(std::string_view dosName) const {
  const auto found = find(dosName);
  return found == files_.end() ? nullptr : &found->second;
}

std::string MemoryFileStore::nameOf(std::string_view dosName) {
  if (const auto found = find(dosName); found != files_.end()) return found->first;
  return lower(dosName);
}

std::unique_ptr<FileSource> MemoryFileStore::openForReading(const std::string& name) {
  const auto found = files_.find(name);
  if (found == files_.end()) {
    // No system call fails here, so the cause is set by hand.
    errno = ENOENT;
    return nullptr;
  }
  return std::make_unique<MemorySource>(found->second);
}

std::unique_ptr<FileSink> MemoryFileStore::openForWriting(const std::string& name) {
  return std::make_unique<MemorySink>(files_[name]);
}

bool MemoryFileStore::replace(const std::string& name, std::string_view content) {
  files_[name] = std::string(content);
  return true;
}

}  // namespace quorvist
