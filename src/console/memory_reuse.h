#pragma once

namespace quorvist {

/// Keeps the memory that a start frees for the allocations that follow.
/// A start handles megabytes at a time (the listing, its sort, the game
/// database's merge), each in blocks of its own; by default every block
/// above 128 KiB is mapped afresh and unmapped when freed, so each piece
/// of work pays again for the kernel's fresh pages. Blocks up to 32 MiB
/// now come from the heap, and the heap gives back only what stands free
/// above 32 MiB. Called once, before the first large allocation.
void keepFreedMemoryForReuse();

/// Ends what keepFreedMemoryForReuse() began, once the start's work is
/// done: the freed memory goes back to the system, and blocks above
/// 128 KiB are mapped on their own again. What follows (MAME's machine
/// facts, read beside the panel) would otherwise add to what the start
/// kept. Harmless when called again.
void returnFreedMemory();

}  // namespace quorvist
