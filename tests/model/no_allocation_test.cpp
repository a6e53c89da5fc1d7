// Row selection runs every frame and the rebuild on every refresh: neither may touch the heap.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "model/calendar_model.h"

namespace {
bool counting = false;
int allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace kl::model {
namespace {

TEST(NoAllocation, RowSelectionAndRebuild) {
    static Sequences seq;
    YearRow row;
    allocations = 0;
    counting = true;
    for (int y = 2009; y <= 2022; ++y) {
        for (int m = 0; m <= 13; ++m) {
            select_row(row, y, m);
            rebuild(seq, row.Eyeartype, row.Myeartype, y);
        }
    }
    counting = false;
    EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace kl::model
