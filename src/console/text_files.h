#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/file_store.h"

namespace quorvist {

/// The program's text files, opened under channel numbers 1 to 4 in a
/// file store: the current directory on disk unless another is given.
/// Names are DOS names: an existing file is found with letter case ignored
/// when no exact match exists; a new file is created with the name in
/// lower case.
///
/// Reading: lines end at CR LF or at LF alone; a Ctrl-Z byte (26) ends the
/// file. Writing: each line is ended with CR LF.
///
/// Every failure (a missing file on open for reading, a channel outside
/// 1-4 or not open, a read past the end) throws FatalError.
class TextFiles {
 public:
  static constexpr int kChannels = 4;

  TextFiles();
  /// Files in the store, which must outlive the object.
  explicit TextFiles(FileStore& store);
  ~TextFiles();
  TextFiles(const TextFiles&) = delete;
  TextFiles& operator=(const TextFiles&) = delete;

  void openForReading(int channel, std::string_view name);
  /// Creates the file, or empties it when it exists.
  void openForWriting(int channel, std::string_view name);
  void writeLine(int channel, std::string_view text);
  /// The characters up to the line end, neither line-end byte included.
  std::string readLine(int channel);
  /// The same line as a view into the channel's buffer, valid until the
  /// channel is used again: no text is made for it.
  std::string_view readLineView(int channel);
  /// The next line as readLineView gives it, or nothing at the end of the
  /// file: one call for each line of a file read to its end.
  std::optional<std::string_view> nextLineView(int channel);
  /// One comma-delimited field: leading blanks skipped; a field starting
  /// with a double quote runs to the next double quote (the quotes are not
  /// returned) and the rest of the item up to the comma or line end is
  /// skipped; any other field runs to the next comma or line end, trailing
  /// blanks included. The comma or line end is consumed.
  std::string readField(int channel);
  /// True at the end of the file or at a Ctrl-Z byte.
  bool atEnd(int channel);
  /// Harmless for a channel that is not open.
  void close(int channel);
  void closeAll();
  /// The store the files are opened in.
  FileStore& store() { return store_; }

 private:
  struct Channel;
  Channel& open(int channel);
  Channel& reader(int channel);
  std::unique_ptr<FileStore> ownStore_;
  FileStore& store_;
  std::array<std::unique_ptr<Channel>, kChannels + 1> channels_;
};

}  // namespace quorvist
