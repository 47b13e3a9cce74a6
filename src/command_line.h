#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace quorvist {

/// What the program's arguments ask for.
enum class CommandLineRequest {
  run,         ///< the full-screen program
  setUp,       ///< make a MAME directory (--setup [DIR]) and exit
  help,        ///< print the usage text and exit 0
  version,     ///< print the version and exit 0
  usageError,  ///< print the one-line error on stderr and exit 2
};

/// The parsed command line.
struct CommandLine {
  CommandLineRequest request = CommandLineRequest::run;
  std::string error;                 ///< the one-line message, for usageError only
  std::string setupDirectory = ".";  ///< for setUp: the directory to make
  bool refreshListing = false;       ///< for run: ask MAME, not the listing cache
  bool cabinet = false;              ///< for run: behave as on an arcade cabinet
};

/// Reads the arguments after the program's name as GNU tools do
/// (getopt_long): -h/--help, -V/--version, --setup[=DIR] or --setup DIR,
/// --refresh, long options shortened to any unique beginning, "--" ending
/// the options. Touches no file and no terminal. An unknown option, or an
/// operand other than --setup's one directory, makes a usageError naming
/// it; --help wins over --version, and both over --setup.
CommandLine parseCommandLine(std::span<const char* const> arguments);

/// Answers help, version and usageError: the text on `out`, or the error on
/// `err`. Returns the exit status (0, or 2 for usageError).
int answerCommandLine(const CommandLine& commandLine, std::ostream& out, std::ostream& err);

}  // namespace quorvist
