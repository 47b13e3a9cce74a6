#include "console/memory_reuse.h"

#include <malloc.h>

namespace quorvist {

namespace {

constexpr int kKeptBytes = 32 << 20;
// The C library's own default for both.
constexpr int kDefaultBytes = 128 << 10;

}  // namespace

void keepFreedMemoryForReuse() {
  mallopt(M_MMAP_THRESHOLD, kKeptBytes);
  mallopt(M_TRIM_THRESHOLD, kKeptBytes);
}

void returnFreedMemory() {
  mallopt(M_MMAP_THRESHOLD, kDefaultBytes);
  mallopt(M_TRIM_THRESHOLD, kDefaultBytes);
  malloc_trim(0);
}

}  // namespace quorvist
