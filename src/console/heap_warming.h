#pragma once

#include <cstddef>
#include <thread>

namespace quorvist {

/// Has a thread of its own touch every page of a block of heap memory
/// while its maker goes on with other work, and gives the block back to
/// the heap when done: the maker's next large allocations then find their
/// pages mapped already, instead of stopping at a page fault for each of
/// them. Worth it only where keepFreedMemoryForReuse() keeps freed memory
/// in the heap. It leaves every signal to the thread that made it and
/// never throws; without memory or a thread to be had it does nothing.
class HeapWarming {
 public:
  explicit HeapWarming(std::size_t bytes);
  ~HeapWarming();
  HeapWarming(const HeapWarming&) = delete;
  HeapWarming& operator=(const HeapWarming&) = delete;

  /// Waits for the thread and frees the block; nothing happens after the
  /// first call.
  void finish();

 private:
  void* block_ = nullptr;
  std::thread thread_;
};

}  // namespace quorvist
