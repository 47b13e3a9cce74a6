// pkunzip: unpacks a ZIP archive into a directory; -o overwrites files
// that are there already.
#include <system_error>

#include "console/console.h"
#include "console/dos_path.h"
#include "console/text_ops.h"
#include "outside/builtin_command.h"
#include "outside/zip_extraction.h"

namespace fs = std::filesystem;

namespace quorvist {

namespace {

struct UnzipRequest {
  bool overwrite = false;
  std::vector<std::string> operands;
};

// False (after the message) for an option pkunzip lacks.
bool readRequest(BuiltinContext& context, UnzipRequest& request) {
  for (const std::string& argument : context.command.arguments) {
    if (!argument.starts_with('-')) {
      request.operands.push_back(argument);
    } else if (upper(argument) == "-O") {
      request.overwrite = true;
    } else if (upper(argument) != "-D") {
      context.output.line("PKUNZIP: Unknown option: " + argument);
      return false;
    }
  }
  if (request.operands.empty() || request.operands.size() > 2) {
    context.output.line("Usage: PKUNZIP [-o] zipfile [directory]");
    return false;
  }
  return true;
}

// The archive's file: as named, or with ".zip" added to a name that has
// no extension, as pkunzip does.
fs::path archivePath(const std::string& name) {
  fs::path named = nativePath(name);
  std::error_code error;
  const std::size_t last = name.find_last_of("\\/");
  const bool hasExtension = name.find('.', last == std::string::npos ? 0 : last) != std::string::npos;
  if (fs::exists(named, error) || hasExtension) return named;
  return nativePath(name + ".zip");
}

// The target directory, made when it does not exist yet; nothing when
// something else stands there.
std::optional<fs::path> targetDirectory(const std::string& name) {
  const fs::path directory = nativePath(name);
  std::error_code error;
  if (fs::is_symlink(fs::symlink_status(directory, error))) return std::nullopt;
  fs::create_directory(directory, error);
  if (!fs::is_directory(directory, error)) return std::nullopt;
  return directory;
}

std::string reportOf(const ExtractedEntry& entry) {
  switch (entry.outcome) {
    case ExtractedEntry::Outcome::written:
      return "  Inflating: " + entry.name;
    case ExtractedEntry::Outcome::directory:
      return "  Creating: " + entry.name;
    case ExtractedEntry::Outcome::kept:
      return "  Skipping (exists): " + entry.name;
    case ExtractedEntry::Outcome::unsafe:
      return "  Refused (outside the directory): " + entry.name;
    case ExtractedEntry::Outcome::failed:
      break;
  }
  return "  Error: " + entry.name;
}

// A count at the cursor while a large archive unpacks, blanked out by
// clear(): the screen afterwards is as if it had never been there.
// Archives too small to be told of progress never show it.
class ProgressCount {
 public:
  explicit ProgressCount(Console& console)
      : console_(console), row_(console.screen().cursorRow()), column_(console.screen().cursorColumn()) {}

  void clear() {
    if (!shown_.empty()) show(std::string(shown_.size(), ' '));
  }

  void update(std::size_t done, std::size_t total) {
    if (done == 0) return;
    show("Unpacking " + std::to_string(done) + " of " + std::to_string(total));
  }

 private:
  void show(const std::string& text) {
    Screen& screen = console_.screen();
    screen.printAt(row_, column_, text.substr(0, static_cast<std::size_t>(Screen::kColumns - column_ + 1)),
                   LineEnd::stay);
    screen.moveCursor(row_, column_);
    console_.refresh();
    shown_ = text;
  }

  Console& console_;
  int row_;
  int column_;
  std::string shown_;
};

}  // namespace

void runPkunzip(BuiltinContext& context) {
  UnzipRequest request;
  if (!readRequest(context, request)) return;
  const std::string& archive = request.operands[0];
  const std::string target = request.operands.size() > 1 ? request.operands[1] : ".";
  if (!mayChange(context, archive) || !mayChange(context, target)) return;

  const fs::path archiveFile = archivePath(archive);
  if (std::error_code error; !fs::is_regular_file(archiveFile, error)) {
    context.output.line("PKUNZIP: Zip file not found: " + archive);
    return;
  }
  const auto directory = targetDirectory(target);
  if (!directory) {
    context.output.line("PKUNZIP: Can't create: " + target);
    return;
  }
  ProgressCount progress(context.console);
  const auto entries =
      extractArchive(archiveFile, *directory, request.overwrite,
                     [&progress](std::size_t done, std::size_t total) { progress.update(done, total); });
  progress.clear();
  if (!entries) {
    context.output.line("PKUNZIP: Not a zip file: " + archive);
    return;
  }
  context.output.line("Searching ZIP: " + archive);
  for (const ExtractedEntry& entry : *entries) context.output.line(reportOf(entry));
}

}  // namespace quorvist
