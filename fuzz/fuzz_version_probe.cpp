// Whatever MAME prints for -?, the probe either finds no MAME or takes a
// version that is a part of the first field it printed. The MAME here is a
// script that prints the input.
#include <filesystem>
#include <string>

#include "console/headless_console.h"
#include "flow/probes.h"
#include "fuzz_directory.h"
#include "program/program.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool installed = [] {
    const std::uint8_t script[] = "#!/bin/sh\nexec cat usage.bin\n";
    quorvist::fuzzing::writeInput("mame", script, sizeof script - 1);
    fs::permissions(quorvist::fuzzing::scratchDirectory() / "mame", fs::perms::owner_all);
    return true;
  }();
  (void)installed;
  quorvist::fuzzing::writeInput("usage.bin", data, size);
  quorvist::HeadlessConsole console;
  quorvist::Program program(console);
  const bool present = quorvist::probeMameVersion(program);
  const std::string printed(reinterpret_cast<const char*>(data), size);
  if (present && printed.find(program.state.mameVersion) == std::string::npos) abort();
  if (!present && program.state.exitMessage.empty()) abort();
  return 0;
}
