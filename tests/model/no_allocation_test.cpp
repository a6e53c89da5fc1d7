// Row selection runs every frame and the rebuild on every refresh: neither may touch the heap.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "model/calendar_model.h"
#include "model/calendar_range.h"
#include "model/month_cells.h"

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

// A computed month (its days, labels and captions) refreshes without the heap, at the ends of
// the range and in every month between. The first refresh of a run may build the caption
// table once.
TEST(NoAllocation, EveryComputedMonth) {
    static MonthCells cells;
    month_cells(CalendarSource::computed, {2026, 12}, {2026, 12, 24}, cells);
    allocations = 0;
    counting = true;
    for (int y = kComputedYears.first; y <= kComputedYears.last; ++y)
        for (int m = 1; m <= 12; ++m) month_cells(CalendarSource::computed, {y, m}, {2026, 12, 24}, cells);
    counting = false;
    EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace kl::model
