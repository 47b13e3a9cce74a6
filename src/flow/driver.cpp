#include "flow/driver.h"

#include <new>
#include <system_error>

#include "console/fatal_error.h"
#include "flow/program.h"
#include "flow/shutdown.h"
#include "flow/start_sequence.h"

namespace quorvist {

int runProgram(Program& program) {
  try {
    for (Next next{startSequence}; next.step != nullptr; next = next.step(program)) {
    }
  } catch (const FatalError&) {
    fatalErrorHandler(program);
  } catch (const std::bad_alloc&) {
    fatalErrorHandler(program);
  } catch (const std::system_error&) {
    // Device and file-system errors of the standard library.
    fatalErrorHandler(program);
  }
  return program.exitStatus;
}

}  // namespace quorvist
