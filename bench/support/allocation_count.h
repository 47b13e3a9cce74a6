#pragma once

// The allocations a benchmark binary makes: linking allocation_count.cpp
// replaces its operator new and delete with ones that count.

/// The allocations made so far by operator new and new[].
long allocationCount();
