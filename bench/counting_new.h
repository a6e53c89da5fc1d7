// Heap allocations made by the process so far, counted by a replaced operator new
// (counting_new.cpp, linked into the benchmarks that report allocations).
#pragma once

namespace kl::bench {
long allocations();
}
