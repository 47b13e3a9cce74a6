/*
 * Turns the program's arguments into one CommandLine value and prints the answers that need no
 * full-screen program. parseCommandLine runs getopt_long over its own copy of the arguments, keeps
 * the strongest request seen, then takes what is left over as the directory of --setup; the first
 * bad argument ends the parse with a usageError. answerCommandLine turns help, version and
 * usageError into text and an exit status. The parse works through getopt's global variables, so
 * two threads must not parse at once.
 */
#include "command_line.h"

#include <getopt.h>

#include <algorithm>
#include <ostream>
#include <string_view>
#include <vector>

#include "quorvist_version.h"

namespace quorvist {

namespace {

constexpr int kUsageStatus = 2;
// Lies above the range of a character, so the code of an option without a letter cannot collide
// with a short option or with the '?' and ':' getopt_long returns on errors.
constexpr int kRefreshOption = 256;  // no short form
constexpr int kCabinetOption = 257;  // no short form

constexpr std::string_view kHelpText =
    "Usage: quorvist [OPTION]\n"
    "The arcade menu for MAME: run it without arguments in a MAME directory\n"
    "(one holding quorvist.opt, quorvist.pat and optionally mame.cfg).\n"
    "\n"
    "  --setup[=DIR], --setup DIR\n"
    "                 make DIR (default: the current directory) a MAME\n"
    "                 directory for the installed MAME, and exit\n"
    "  --refresh      ask MAME for its list of games instead of taking the\n"
    "                 list kept from an earlier start, and keep the new one\n"
    "  --cabinet      run as on an arcade cabinet: encoder keys, locked\n"
    "                 against quitting, attract mode (see quorvist(1))\n"
    "  -h, --help     print this help and exit\n"
    "  -V, --version  print the version and exit\n"
    "\n"
    "With MAME 0.200 or later the game panel also finds a game by any words\n"
    "of its description or short name (F3 or /, Esc ends the find), marks\n"
    "favourites (Insert) and shows all, favourite, recent or most played\n"
    "games (F4).\n"
    "\n"
    "Long options may be shortened to any unique beginning.\n"
    "\n"
    "With MAME 0.200 or later, once MAME's machine facts are known, the game\n"
    "panel lists no devices and adds: F6 scope (ALL, GAMES, PARENTS), F7\n"
    "only working machines, Right/Left unfold/fold clones, F9 or ? the\n"
    "game's info page; row 24 tells the selected game's facts and how often\n"
    "it was played, and find also looks in the manufacturer and year.\n"
    "See quorvist(1) for the keys and the files of a MAME directory.\n";

/// Requests in the order of precedence when several are given.
constexpr CommandLineRequest kPrecedence[] = {CommandLineRequest::help, CommandLineRequest::version,
                                              CommandLineRequest::setUp, CommandLineRequest::run};

// The index in kPrecedence, where the smaller one wins: help is 0, run is 3. A request that is not
// in the array, such as usageError, gets 4.
int precedence(CommandLineRequest request) {
  return static_cast<int>(std::ranges::find(kPrecedence, request) - std::ranges::begin(kPrecedence));
}

// The message holds its own copy of the argument, as the view may point into words that end with
// parseCommandLine.
CommandLine usageError(std::string_view argument) {
  return {.request = CommandLineRequest::usageError,
          .error = "quorvist: unknown argument '" + std::string(argument) + "' (try quorvist --help)"};
}

}  // namespace

CommandLine parseCommandLine(std::span<const char* const> arguments) {
  static constexpr option kLongOptions[] = {
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'V'},
      {"setup", optional_argument, nullptr, 's'},
      {"refresh", no_argument, nullptr, kRefreshOption},
      {"cabinet", no_argument, nullptr, kCabinetOption},
      {nullptr, 0, nullptr, 0},
  };
  // getopt_long wants a writable argv with the program's name in front.
  std::vector<std::string> words{"quorvist"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  // These pointers aim into the strings of `words`, so `words` must not grow or change from here
  // on.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(words.size());

  CommandLine parsed;
  bool setupGiven = false;
  bool setupDirectoryGiven = false;
  // Keeps getopt_long from printing its own message; the caller gets the error as text instead.
  opterr = 0;
  optind = 0;  // a full new start, also after an earlier parse
  for (;;) {
    const int code = getopt_long(argc, argv.data(), ":hV", kLongOptions, nullptr);
    if (code == -1) break;
    // Options that only set a flag leave this at run, the weakest request, so they never displace
    // another one.
    CommandLineRequest request = CommandLineRequest::run;
    switch (code) {
      case 'h':
        request = CommandLineRequest::help;
        break;
      case 'V':
        request = CommandLineRequest::version;
        break;
      case 's':
        request = CommandLineRequest::setUp;
        setupGiven = true;
        // A bare --setup has no optarg: in "--setup DIR" the directory is left over as an operand
        // and is picked up by the loop at the end.
        if (optarg != nullptr) {
          parsed.setupDirectory = optarg;
          setupDirectoryGiven = true;
        }
        break;
      case kRefreshOption:
        parsed.refreshListing = true;
        break;
      case kCabinetOption:
        parsed.cabinet = true;
        break;
      default: {
        // An unknown long option, or one given a value it takes none of
        // ("--help=x"), is named as written; an unknown short one by its
        // letter (its word may hold more letters still to be read).
        const std::string_view written = argv[static_cast<std::size_t>(optind - 1)];
        // "--bogus" leaves optopt at 0, but "--help=x" sets it to 'h', so only the '=' in the word
        // tells the second case.
        if (optopt == 0 || (written.starts_with("--") && written.find('=') != std::string_view::npos)) {
          return usageError(written);
        }
        return usageError(std::string("-") + static_cast<char>(optopt));
      }
    }
    // With "--version --help", version (1) replaces run (3) and help (0) replaces version; in the
    // other order help stays.
    if (precedence(request) < precedence(parsed.request)) parsed.request = request;
  }
  // What is left (getopt_long moved it to the end, or it follows "--") is
  // the directory of --setup, and nothing else.
  for (int i = optind; i < argc; ++i) {
    const std::string_view operand = argv[static_cast<std::size_t>(i)];
    // "--setup a" passes once; "--setup a b" fails at b, "--setup=a b" too, and a lone "a" fails
    // for want of --setup.
    if (!setupGiven || setupDirectoryGiven) return usageError(operand);
    parsed.setupDirectory = operand;
    setupDirectoryGiven = true;
  }
  return parsed;
}

// For run and setUp it prints nothing and returns 0, so the status alone does not tell whether a
// request was answered.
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
