// The count of heap allocations that alloc_counter.h's operator new keeps, for every file of a
// program that reads it (only one file of the program holds the operators themselves).
#pragma once

#include <atomic>

namespace bench {
inline std::atomic<long long> g_allocations{0};
inline long long allocations() { return g_allocations.load(std::memory_order_relaxed); }
} // namespace bench
