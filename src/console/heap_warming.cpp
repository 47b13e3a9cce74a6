#include "console/heap_warming.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "console/blocked_signals.h"

namespace quorvist {

namespace {

// A write to each page maps it; the compiler must not drop the writes to
// memory that is freed unread.
void touchPages(void* block, std::size_t bytes) {
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  volatile char* const bytesOf = static_cast<char*>(block);
  for (std::size_t at = 0; at < bytes; at += page) bytesOf[at] = 0;
}

}  // namespace

HeapWarming::HeapWarming(std::size_t bytes) : block_(std::malloc(bytes)) {
  if (block_ == nullptr) return;
  // Signals stay the maker's: the thread starts with every one blocked.
  const BlockedSignals signalsStayHere;
  try {
    thread_ = std::thread([block = block_, bytes] { touchPages(block, bytes); });
  } catch (const std::system_error&) {
    // No thread to be had: the pages are mapped where they are used.
  }
}

HeapWarming::~HeapWarming() { finish(); }

void HeapWarming::finish() {
  if (thread_.joinable()) thread_.join();
  std::free(block_);
  block_ = nullptr;
}

}  // namespace quorvist
