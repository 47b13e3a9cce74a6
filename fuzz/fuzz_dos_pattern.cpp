// The DOS pattern matcher on any pattern and name (split at the first
// NUL byte): no crash, and a pattern without wildcards matches the name
// itself, letter case ignored.
#include <string_view>

#include "console/text_ops.h"
#include "outside/dos_file_pattern.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string_view pattern = input.substr(0, split);
  const std::string_view name = split == std::string_view::npos ? input : input.substr(split + 1);
  quorvist::matchesPattern(pattern, name);
  if (!quorvist::hasWildcard(name) && !quorvist::matchesPattern(name, quorvist::upper(name))) abort();
  return 0;
}
