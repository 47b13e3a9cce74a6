#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace quorvist {

/// A file open for reading, read a piece at a time.
class FileSource {
 public:
  virtual ~FileSource() = default;
  /// Up to `most` bytes into `into`: how many, 0 at the end. False when
  /// the file cannot be read.
  virtual bool read(char* into, std::size_t most, std::size_t& got) = 0;
};

/// A file open for writing.
class FileSink {
 public:
  virtual ~FileSink() = default;
  /// False when the bytes could not all be written.
  virtual bool write(std::string_view bytes) = 0;
  /// Ends the file; false when what was written is not all there.
  virtual bool close() = 0;
};

/// The directory that TextFiles opens its files in. Names are DOS names:
/// an existing file is found exactly, else with letter case ignored; a new
/// file is made with the name in lower case.
class FileStore {
 public:
  virtual ~FileStore() = default;
  /// The name the DOS name stands for here, as messages show it.
  virtual std::string nameOf(std::string_view dosName) = 0;
  /// Nothing when the file is missing or cannot be read (a directory).
  virtual std::unique_ptr<FileSource> openForReading(const std::string& name) = 0;
  /// A new or emptied file; nothing when it cannot be made.
  virtual std::unique_ptr<FileSink> openForWriting(const std::string& name) = 0;
  /// Puts the content in the file's place in one step: a failure on the way
  /// leaves the old file whole. False, with errno set, on failure.
  virtual bool replace(const std::string& name, std::string_view content) = 0;
};

/// The current directory on disk (DOS names found as nativePath finds
/// them). A file is written without following a link at its name; a
/// replaced file is replaced as replaceFileAtomically does (through a link,
/// keeping its mode).
class DiskFileStore : public FileStore {
 public:
  std::string nameOf(std::string_view dosName) override;
  std::unique_ptr<FileSource> openForReading(const std::string& name) override;
  std::unique_ptr<FileSink> openForWriting(const std::string& name) override;
  bool replace(const std::string& name, std::string_view content) override;
};

/// A directory held in memory, for tests and fuzz targets: no disk is
/// touched. Only plain names (no directories) are meant to be used.
class MemoryFileStore : public FileStore {
 public:
  /// Puts a file with the content exactly as given.
  void put(const std::string& name, std::string content);
  /// The content of the file the DOS name finds; nullptr when none.
  const std::string* content(std::string_view dosName) const;

  std::string nameOf(std::string_view dosName) override;
  std::unique_ptr<FileSource> openForReading(const std::string& name) override;
  std::unique_ptr<FileSink> openForWriting(const std::string& name) override;
  bool replace(const std::string& name, std::string_view content) override;

 private:
  std::map<std::string, std::string>::const_iterator find(std::string_view dosName) const;
  std::map<std::string, std::string> files_;
};

}  // namespace quorvist
