#include "command_line.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string_view>

#include "quorvist_version.h"

namespace quorvist {

namespace {

struct Option {
  std::string_view name;
  CommandLineRequest request;
};

/// Listed in the order of precedence when several are given.
constexpr std::array kOptions{
    Option{"--help", CommandLineRequest::help},
    Option{"--version", CommandLineRequest::version},
};

constexpr int kUsageStatus = 2;

constexpr std::string_view kHelpText =
    "Usage: quorvist [OPTION]\n"
    "The arcade menu for MAME: run it without arguments in a MAME directory\n"
    "(one holding quorvist.opt, quorvist.pat and optionally mame.cfg).\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "See quorvist(1) for the keys and the files of a MAME directory.\n";

}  // namespace

CommandLine parseCommandLine(std::span<const char* const> arguments) {
  auto best = kOptions.end();
  for (const char* argument : arguments) {
    const auto option = std::ranges::find(kOptions, std::string_view(argument), &Option::name);
    if (option == kOptions.end()) {
      return {.request = CommandLineRequest::usageError,
              .error = "quorvist: unknown argument '" + std::string(argument) + "' (try quorvist --help)"};
    }
    best = std::min(best, option);
  }
  if (best == kOptions.end()) return {};
  return {.request = best->request, .error = {}};
}

int answerCommandLine(const CommandLine& commandLine, std::ostream& out, std::ostream& err) {
  switch (commandLine.request) {
    case CommandLineRequest::help:
      out << kHelpText;
      return 0;
    case CommandLineRequest::version:
      out << "quorvist " << kVersionText << '\n';
      return 0;
    case CommandLineRequest::usageError:
      err << commandLine.error << '\n';
      return kUsageStatus;
    case CommandLineRequest::run:
      break;
  }
  return 0;
}

}  // namespace quorvist
