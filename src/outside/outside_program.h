#pragma once

#include <filesystem>

#include "outside/command.h"
#include "outside/command_output.h"
#include "outside/exit_status.h"
#include "outside/listing_cache.h"

namespace quorvist {

class Console;

/// Runs the outside program (the file found for the command's program)
/// with the command's arguments and waits until it has ended. An argument
/// that names an existing file or directory in DOS form ("snap\PACMAN.png")
/// is passed in its native form as found on disk; others pass unchanged.
/// Its streams follow the command's output:
/// - a file: standard output into it (MAME's full listing rewritten line by
///   line into the program's layout), input from "<" or /dev/null, error
///   messages onto the screen at the cursor;
/// - "NUL:": the terminal is handed over while the program runs (it may
///   draw on it; only its standard output is discarded) and taken back after;
/// - the screen: output and errors onto the screen at the cursor as they
///   arrive, input from the terminal; paged by more, the output is kept and
///   paged when the program has ended.
/// MAME's full listing into a file goes through the listing cache as
/// `listingCache` says; a hit gives the file MAME would have given.
/// A program that cannot be started gives "Bad command or file name".
/// Returns how the program ended (kNotStarted when it never ran).
ExitStatus runOutsideProgram(Console& console, const std::filesystem::path& executable,
                             const Command& command, CommandOutput& output, ListingCacheUse listingCache);

}  // namespace quorvist
