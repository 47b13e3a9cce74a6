// The causes failures carry: each names the file and the system's reason.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/fatal_error.h"
#include "console/text_files.h"
#include "support/scratch_directory.h"

namespace quorvist {
namespace {

// `what` labels the row in a failure report; `cause` is the full message expected, not a part of
// it.
struct CauseCase {
  std::string what;
  std::function<void(TextFiles&)> failingCall;
  std::string cause;
};

TEST(FatalErrorCause, NamesTheFileAndTheSystemsReason) {
  const std::vector<CauseCase> cases = {
      {"a missing file opened for reading", [](TextFiles& files) { files.openForReading(1, "quorvist.opt"); },
       "cannot open quorvist.opt: No such file or directory"},
      {"a file in a missing directory opened for writing",
       [](TextFiles& files) { files.openForWriting(1, "nowhere/out.txt"); },
       "cannot open nowhere/out.txt for writing: No such file or directory"},
  };
  for (const CauseCase& failure : cases) {
    SCOPED_TRACE(failure.what);
    // A new directory for each row keeps both calls failing: neither quorvist.opt nor the
    // directory nowhere exists in it.
    testing::ScratchDirectory scratch;
    TextFiles files;
    try {
      failure.failingCall(files);
      // Reached only if the call returned normally; without it, a call that stopped failing would
      // pass unnoticed, as the comparison sits in the handler.
      ADD_FAILURE() << "no failure";
    } catch (const FatalError& error) {
      EXPECT_EQ(std::string(error.what()), failure.cause);
    }
  }
}

}  // namespace
}  // namespace quorvist
