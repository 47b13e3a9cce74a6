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
// clang-format off
constexpr std::array kOptions{
    Option{"--help", CommandLineRequest::help},
    Option{"--version", CommandLineRequest::version},
    Option{"--setup", CommandLineRequest::setUp},
    Option{"--refresh", CommandLineRequest::run},
    Option{"--cabinet", CommandLineRequest::run},
};
// clang-format on

constexpr int kUsageStatus = 2;

constexpr std::string_view kHelpText =
    "Usage: quorvist [OPTION]\n"
    "The arcade menu for MAME: run it without arguments in a MAME directory\n"
    "(one holding quorvist.opt, quorvist.pat and optionally mame.cfg).\n"
    "\n"
    "  --setup [DIR]  make DIR (default: the current directory) a MAME\n"
    "                 directory for the installed MAME, and exit\n"
    "  --refresh      ask MAME for its list of games instead of taking the\n"
    "                 list kept from an earlier start, and keep the new one\n"
    "  --cabinet      run as on an arcade cabinet: encoder keys, locked\n"
    "                 against quitting, attract mode (see quorvist.cab)\n"
    "  --help         print this help and exit\n"
    "  --version      print the version and exit\n"
    "\n"
    "See quorvist(1) for the keys and the files of a MAME directory.\n";

}  // namespace

CommandLine parseCommandLine(std::span<const char* const> arguments) {
  CommandLine parsed;
  auto best = kOptions.end();
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    const auto option = std::ranges::find(kOptions, argument, &Option::name);
    if (option == kOptions.end()) {
      return {.request = CommandLineRequest::usageError,
              .error = "quorvist: unknown argument '" + std::string(argument) + "' (try quorvist --help)"};
    }
    if (option->name == "--refresh") parsed.refreshListing = true;
    if (option->name == "--cabinet") parsed.cabinet = true;
    if (option->request == CommandLineRequest::setUp && i + 1 < arguments.size() &&
        !std::string_view(arguments[i + 1]).starts_with("--")) {
      parsed.setupDirectory = arguments[++i];
    }
    best = std::min(best, option);
  }
  if (best != kOptions.end()) parsed.request = best->request;
  return parsed;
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
    case CommandLineRequest::setUp:
      break;
  }
  return 0;
}

}  // namespace quorvist
