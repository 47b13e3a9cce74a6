// copy: copies a file, or joins files given with '+' ("a + b = c", or
// "a + b", which appends to a) line by line into the target.
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <optional>
#include <system_error>

#include "console/dos_path.h"
#include "console/file_writing.h"
#include "console/regular_file.h"
#include "outside/builtin_command.h"
#include "outside/dos_file_pattern.h"
#include "outside/text_lines.h"

namespace fs = std::filesystem;

namespace quorvist {

namespace {

// One word of a copy: a file name or pattern, or "+".
struct CopyWord {
  std::string text;
  bool literal = false;  // a name to be taken exactly, '+' and '=' included
};

struct CopyRequest {
  std::vector<CopyWord> sources;
  std::optional<CopyWord> target;
  bool joined = false;  // sources given with '+'
};

// Splits the operands at '+' (kept as a word of its own) and at '='
// (a separator like the blank); literal operands stay whole.
std::vector<CopyWord> copyWords(const SplitArguments& arguments) {
  std::vector<CopyWord> words;
  for (std::size_t i = 0; i < arguments.operands.size(); ++i) {
    if (arguments.literal[i]) {
      words.push_back({arguments.operands[i], true});
      continue;
    }
    std::string word;
    for (char c : arguments.operands[i]) {
      if (c == '+' || c == '=') {
        if (!word.empty()) words.push_back({word});
        word.clear();
        if (c == '+') words.push_back({"+"});
      } else {
        word += c;
      }
    }
    if (!word.empty()) words.push_back({word});
  }
  return words;
}

// False (after the DOS message) when the words do not form a copy.
bool readRequest(BuiltinContext& context, const std::vector<CopyWord>& words, CopyRequest& request) {
  bool afterPlus = true;
  for (const CopyWord& word : words) {
    if (!word.literal && word.text == "+") {
      afterPlus = true;
      request.joined = !request.sources.empty();
    } else if (afterPlus) {
      request.sources.push_back(word);
      afterPlus = false;
    } else if (!request.target) {
      request.target = word;
    } else {
      context.output.line("Too many parameters - " + word.text);
      return false;
    }
  }
  if (request.sources.empty()) context.output.line("Required parameter missing");
  return !request.sources.empty();
}

// The files each source names, in order; a missing one is reported.
std::vector<fs::path> sourceFiles(BuiltinContext& context, const std::vector<CopyWord>& sources) {
  std::vector<fs::path> files;
  for (const CopyWord& source : sources) {
    std::size_t before = files.size();
    const FoundEntries found = source.literal ? findNamedEntry(source.text) : findEntries(source.text);
    for (const FoundEntry& entry : found.entries) {
      std::error_code error;
      if (fs::is_regular_file(found.pathOf(entry), error)) files.push_back(found.pathOf(entry));
    }
    if (files.size() == before) context.output.line("File not found - " + source.text);
  }
  return files;
}

// The file's bytes, unchanged, into the destination (never through a link
// planted there). False when the source cannot be read; a destination that
// cannot be written is a device error.
bool copyBytes(const fs::path& from, const fs::path& to) {
  const int source = openRegularFile(AT_FDCWD, from.c_str(), O_RDONLY | O_CLOEXEC);
  if (source < 0) return false;
  FileWriter target(to);
  if (!target.opened()) {
    const FatalError failure = writeFailure("create", to);
    ::close(source);
    throw failure;
  }
  bool readable = true;
  bool written = true;
  char buffer[1 << 16];
  for (ssize_t got; readable && written && (got = ::read(source, buffer, sizeof buffer)) != 0;) {
    if (got < 0 && errno == EINTR) continue;
    readable = got > 0;
    written = !readable || target.write(std::string_view(buffer, static_cast<std::size_t>(got)));
  }
  ::close(source);
  written = target.close() && written;
  if (!written) throw writeFailure("write to", to);
  return readable;
}

void reportCopied(BuiltinContext& context, std::size_t count) {
  context.output.line("        " + std::to_string(count) + " file(s) copied");
}

// The lines of every source, in order, make the target (which may be one
// of the sources: all are read before it is written).
std::size_t joinInto(const std::vector<fs::path>& files, const fs::path& target) {
  std::vector<std::string> texts;
  std::vector<std::string_view> lines;
  texts.reserve(files.size());
  for (const fs::path& file : files) texts.push_back(readDosText(file).value_or(""));
  for (const std::string& text : texts) {
    for (std::string_view line : splitLines(text)) lines.push_back(line);
  }
  if (!writeBytes(target, joinLines(lines))) throw writeFailure("write to", target);
  return 1;
}

std::size_t copyEach(BuiltinContext& context, const std::vector<fs::path>& files, const fs::path& target) {
  std::error_code error;
  const bool intoDirectory = fs::is_directory(target, error);
  std::size_t copied = 0;
  for (const fs::path& file : files) {
    const fs::path destination = intoDirectory ? target / file.filename() : target;
    if (fs::equivalent(file, destination, error)) {
      context.output.line("File cannot be copied onto itself");
      continue;
    }
    if (copyBytes(file, destination)) ++copied;
  }
  return copied;
}

}  // namespace

void runCopy(BuiltinContext& context) {
  const SplitArguments arguments = splitArguments(context.command);
  for (const std::string& name : arguments.switches) {
    if (name != "Y" && name != "-Y" && name != "A" && name != "B" && name != "V") {
      reportInvalidSwitch(context, name);
      return;
    }
  }
  CopyRequest request;
  if (!readRequest(context, copyWords(arguments), request)) return;
  const std::string target = request.target.value_or(request.sources.front()).text;
  if (!mayChange(context, target)) return;

  const std::vector<fs::path> files = sourceFiles(context, request.sources);
  if (files.empty()) {
    reportCopied(context, 0);
    return;
  }
  const fs::path targetPath = nativePath(target);
  std::error_code error;
  const bool join = request.joined || (files.size() > 1 && !fs::is_directory(targetPath, error));
  if (!join && !request.target) {
    context.output.line("File cannot be copied onto itself");
    reportCopied(context, 0);
    return;
  }
  reportCopied(context, join ? joinInto(files, targetPath) : copyEach(context, files, targetPath));
}

}  // namespace quorvist
