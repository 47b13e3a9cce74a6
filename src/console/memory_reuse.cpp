#include "console/memory_reuse.h"

#include <malloc.h>

namespace quorvist {

namespace {

constexpr int kKeptBytes = 32 << 20;

}  // namespace

void keepFreedMemoryForReuse() {
  mallopt(M_MMAP_THRESHOLD, kKeptBytes);
  mallopt(M_TRIM_THRESHOLD, kKeptBytes);
}

}  // namespace quorvist
