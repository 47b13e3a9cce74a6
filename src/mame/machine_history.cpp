/*
 * Looks up one system's history text by streaming an XML file through expat in 64 KB reads. Search
 * is the state that the callbacks share through expat's user data: the start handler notes whether
 * the current entry names the system, the character handler gathers its text, and the end of the
 * entry decides. The first match stops the parser, which also ends the read loop, so the rest of
 * the file is not read.
 */
#include "mame/machine_history.h"

#include <expat.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace quorvist {

namespace {

// An entry's text beyond this is not kept: no history is that long, and a
// hostile file stays cheap.
constexpr std::size_t kLongestText = std::size_t{1} << 20;

// Folds only A to Z and leaves other bytes alone, so UTF-8 sequences stay intact and the locale
// plays no part.
std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return lower;
}

struct Search {
  XML_Parser parser = nullptr;
  std::string wanted;
  bool inText = false;
  bool named = false;  // the current entry names the system
  std::string text;    // the current entry's text
  std::optional<std::string> found;

  static void onStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto& search = *static_cast<Search*>(data);
    if (std::strcmp(name, "entry") == 0) {
      // Both are reset per entry, so neither a name nor a text from an entry that did not match
      // leaks into the next.
      search.named = false;
      search.text.clear();
    } else if (std::strcmp(name, "system") == 0) {
      // Expat passes attributes as name and value in turn, ended by a null name, hence the step of
      // two.
      for (const XML_Char** a = attributes; a[0] != nullptr; a += 2) {
        if (std::strcmp(a[0], "name") == 0 && lowerCase(a[1]) == search.wanted) search.named = true;
      }
    } else if (std::strcmp(name, "text") == 0) {
      search.inText = true;
    }
  }

  static void onEnd(void* data, const XML_Char* name) {
    auto& search = *static_cast<Search*>(data);
    if (std::strcmp(name, "text") == 0) {
      // The match is settled at the entry's end, so its systems and its text may come in either
      // order.
      search.inText = false;
    } else if (std::strcmp(name, "entry") == 0 && search.named) {
      search.found = std::move(search.text);
      XML_StopParser(search.parser, XML_FALSE);
    }
  }

  // MAME's file declares no entities; a file that does is not read on, so
  // no expansion of its making costs memory.
  static void onEntity(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                       const XML_Char*, const XML_Char*, const XML_Char*) {
    XML_StopParser(static_cast<Search*>(data)->parser, XML_FALSE);
  }

  static void onCharacters(void* data, const XML_Char* characters, int length) {
    auto& search = *static_cast<Search*>(data);
    // Expat may deliver one text in several pieces, so they are appended; the limit is tested
    // before each piece, and the last one may pass it.
    if (!search.inText || search.text.size() >= kLongestText) return;
    search.text.append(characters, static_cast<std::size_t>(length));
  }
};

bool isRegularFile(const std::filesystem::path& path) {
  std::error_code error;
  // The error_code overload makes a missing path false instead of an exception.
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::optional<std::filesystem::path> historyFileIn(const std::filesystem::path& directory) {
  for (const char* folder : {"history", "dats"}) {
    const std::filesystem::path file = directory / folder / "history.xml";
    if (isRegularFile(file)) return file;
  }
  return std::nullopt;
}

std::optional<std::string> historyText(const std::filesystem::path& file, std::string_view system) {
  // O_NONBLOCK keeps the open from hanging on a FIFO without a writer; fstat then checks the very
  // file that was opened.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  Search search;
  search.wanted = lowerCase(system);
  search.parser = XML_ParserCreate("UTF-8");
  XML_SetUserData(search.parser, &search);
  XML_SetElementHandler(search.parser, Search::onStart, Search::onEnd);
  XML_SetCharacterDataHandler(search.parser, Search::onCharacters);
  XML_SetEntityDeclHandler(search.parser, Search::onEntity);
  std::array<char, 65536> buffer{};
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    const bool last = got <= 0;
    // A stop from a callback makes XML_Parse report an error, so a match leaves the loop here just
    // as malformed XML does.
    if (XML_Parse(search.parser, buffer.data(), static_cast<int>(last ? 0 : got), last) != XML_STATUS_OK ||
        last)
      break;
  }
  XML_ParserFree(search.parser);
  ::close(fd);
  return search.found;
}

}  // namespace quorvist
