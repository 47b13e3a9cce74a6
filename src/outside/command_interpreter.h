#pragma once

#include <string>

#include "outside/command.h"
#include "outside/listing_cache.h"

namespace quorvist {

class Console;

/// Runs commands as the DOS command interpreter would, in the current
/// directory, and returns when the command has ended. No shell is ever
/// involved. The built-in utilities (dir, copy, del, md, deltree, sort,
/// more, pkunzip) run in-process; mame/mame.exe and pictview.exe run as
/// outside programs with an argument vector. Output that is not redirected
/// is printed on the console's screen at the cursor; "| more" pages it
/// there. No exit status reaches the caller; failures show as the usual
/// DOS messages where the output goes.
class CommandInterpreter {
 public:
  explicit CommandInterpreter(Console& console);

  void run(const Command& command);

  /// How MAME's full listing uses the listing cache from now on (a hit
  /// stands in for MAME unless told otherwise).
  void setListingCacheUse(ListingCacheUse use) { listingCacheUse_ = use; }

 private:
  Console& console_;
  ListingCacheUse listingCacheUse_ = ListingCacheUse::readAndStore;
};

}  // namespace quorvist
