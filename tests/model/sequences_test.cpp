/*
 * Checks the flat day sequences that rebuild fills from a Gregorian kind, a lunar kind and a year,
 * together with the date arithmetic used to index them. Most tests get new sequences from one
 * helper; the lunar ones then fold the per-day month numbers into runs of month, length and start,
 * which are compared with written-out lists. Gregorian expectations come from std::chrono, so the
 * model is not checked against itself. The last two tests cover reuse of one object across years
 * and kinds outside the known range.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "model/calendar_model.h"
#include "model_cases.h"

namespace kl::model {
namespace {

namespace chr = std::chrono;
using cases::day_of;
using cases::ymd;

// Each call rebuilds into a new object, so nothing an earlier rebuild wrote can influence the
// result. Only the reuse test below rebuilds twice into the same one.
std::unique_ptr<Sequences> built(int Eyeartype, int Myeartype, int year) {
    auto seq = std::make_unique<Sequences>();
    rebuild(*seq, Eyeartype, Myeartype, year);
    return seq;
}

// One lunar month as it lies in the sequence: first is the 0-based index of its first day, so
// first + length is where the next month starts.
struct MonthRun {
    int month, length, first;
    friend bool operator==(const MonthRun&, const MonthRun&) = default;
};

// Lets GoogleTest print a run in words when a comparison fails or a trace names it.
std::ostream& operator<<(std::ostream& os, const MonthRun& r) {
    return os << "{month " << r.month << ", " << r.length << " days, from " << r.first << "}";
}

// The lunar months as they stand in mm: one run of equal numbers per month.
std::vector<MonthRun> runs_of(const Sequences& seq) {
    std::vector<MonthRun> runs;
    // Stops at m_len because the entries after it are zero and would otherwise form a run of month
    // 0. Months 9 and 10 occur at both ends of the sequence and stay separate runs, since only
    // adjacent equal numbers are joined.
    for (int i = 0; i < seq.m_len; ++i) {
        if (runs.empty() || seq.mm[i] != runs.back().month) {
            runs.push_back({seq.mm[i], 0, i});
        }
        ++runs.back().length;
    }
    return runs;
}

TEST(GregorianSequence, EachKindCountsDaysFrom25DecemberTo15January) {
    // Kind 0 has the shape of a common year, kind 1 of a leap year.
    struct Case {
        // shape_year is a real year with the same number of days as the kind; feb29_index is -1
        // where there is no 29 February.
        int kind, shape_year, length, feb29_index;
    };
    // The lengths are 7 days of December, the year and 15 days of January: 7 + 365 + 15 = 387, or
    // 388 with a leap day.
    for (const Case& c : {Case{0, 2011, 387, -1}, Case{1, 2012, 388, 66}}) {
        SCOPED_TRACE(c.kind);
        const auto seq = built(c.kind, 0, 2013);
        ASSERT_EQ(seq->e_len, c.length);
        const chr::sys_days start{ymd(c.shape_year - 1, 12, 25)};
        for (int i = 0; i < c.length; ++i) {
            ASSERT_EQ(seq->ei[i], day_of(chr::year_month_day{start + chr::days{i}})) << i;
        }
        EXPECT_EQ(seq->ei[c.length - 1], 15);
        EXPECT_EQ(chr::year_month_day{start + chr::days{c.length - 1}}, ymd(c.shape_year + 1, 1, 15));
        if (c.feb29_index >= 0) {
            EXPECT_EQ(seq->ei[c.feb29_index], 29);
        }
        // Entries past the length must be zero, so a shorter kind shows no days of a longer one.
        for (int i = c.length; i < kGregorianCapacity; ++i) {
            ASSERT_EQ(seq->ei[i], 0) << i;
            ASSERT_EQ(seq->eh[i], 0) << i;
        }
    }
}

TEST(GregorianSequence, IndexOfADateIsItsDayOfTheYearPlusSix) {
    for (int y = kFirstYear; y <= kLastYear; ++y) {
        const auto seq = built(is_leap(y) ? 1 : 0, 0, y);
        const chr::sys_days jan1{ymd(y, 1, 1)};
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= days_in_month(y, m); ++d) {
                // The day of the year counts from 1 and index 0 is 25 December, so 1 January has
                // index 7. For 29 February 2012 the day is 31 + 29 = 60 and the index 66.
                const int doy = static_cast<int>((chr::sys_days{ymd(y, m, d)} - jan1).count()) + 1;
                const int i = gregorian_index(y, m, d);
                ASSERT_EQ(i, doy + 6) << cases::label(y, m) << "-" << d;
                ASSERT_EQ(seq->ei[i], d);
            }
        }
    }
    EXPECT_EQ(gregorian_index(2012, 2, 29), 66);
    EXPECT_EQ(gregorian_index(2011, 1, 1), 7);
}

TEST(CalendarArithmetic, AgreesWithTheCivilCalendarOverFourCenturies) {
    // The span includes 1800, 1900, 2100 and 2200, which are not leap years, and 2000, which is.
    for (int y = 1800; y <= 2200; ++y) {
        ASSERT_EQ(is_leap(y), chr::year{y}.is_leap()) << y;
        for (int m = 1; m <= 12; ++m) {
            const auto last = chr::year_month_day_last{chr::year{y} / chr::month{static_cast<unsigned>(m)} /
                                                      chr::last};
            ASSERT_EQ(days_in_month(y, m), static_cast<int>(static_cast<unsigned>(last.day())));
            for (int d : {1, 13, days_in_month(y, m)}) {
                ASSERT_EQ(weekday(y, m, d),
                          static_cast<int>(chr::weekday{chr::sys_days{ymd(y, m, d)}}.c_encoding()))
                    << y << "-" << m << "-" << d;
            }
        }
    }
    // Weekdays count from 0 for Sunday, so 6 is a Saturday.
    EXPECT_EQ(weekday(2011, 1, 1), 6);
    EXPECT_EQ(weekday(1, 1, 1), 1);  // proleptic: a Monday
    // A month outside 1 to 12 has 0 days, so a loop over its days does not run.
    EXPECT_EQ(days_in_month(2011, 0), 0);
    EXPECT_EQ(days_in_month(2011, 13), 0);
}

TEST(LunarSequences, MonthListsOfTheThreeKinds) {
    // Each start is the sum of the lengths before it, as in 29 + 30 = 59 for month 11. The last
    // run gives the total: 383 + 30 = 413.
    const std::vector<MonthRun> kind0 = {
        {9, 29, 0},    {10, 30, 29},  {11, 29, 59},  {12, 30, 88},  {1, 29, 118},
        {2, 30, 147},  {3, 29, 177},  {4, 30, 206},  {5, 29, 236},  {6, 30, 265},
        {7, 29, 295},  {8, 30, 324},  {9, 29, 354},  {10, 30, 383},
    };
    // Month 4 gives way to months 13 and 14 of 30 days each, so the total grows by 30 to 443 and
    // month 5 starts at 266 instead of 236.
    const std::vector<MonthRun> kind1 = {
        {9, 29, 0},    {10, 30, 29},  {11, 29, 59},  {12, 30, 88},  {1, 29, 118},
        {2, 30, 147},  {3, 29, 177},  {13, 30, 206}, {14, 30, 236}, {5, 29, 266},
        {6, 30, 295},  {7, 29, 325},  {8, 30, 354},  {9, 29, 384},  {10, 30, 413},
    };
    // As kind 1, but month 3 has 30 days instead of 29, which moves each later start by one and
    // makes the total 444.
    const std::vector<MonthRun> kind2 = {
        {9, 29, 0},    {10, 30, 29},  {11, 29, 59},  {12, 30, 88},  {1, 29, 118},
        {2, 30, 147},  {3, 30, 177},  {13, 30, 207}, {14, 30, 237}, {5, 29, 267},
        {6, 30, 296},  {7, 29, 326},  {8, 30, 355},  {9, 29, 385},  {10, 30, 414},
    };
    struct Case {
        int kind, length;
        const std::vector<MonthRun>* months;
    };
    for (const Case& c : {Case{0, 413, &kind0}, Case{1, 443, &kind1}, Case{2, 444, &kind2}}) {
        SCOPED_TRACE(c.kind);
        const auto seq = built(0, c.kind, 2013);
        EXPECT_EQ(seq->m_len, c.length);
        EXPECT_EQ(runs_of(*seq), *c.months);
        for (int i = c.length; i < kLunarCapacity; ++i) {
            ASSERT_EQ(seq->mi[i], 0) << i;
            ASSERT_EQ(seq->mm[i], 0) << i;
            ASSERT_EQ(seq->mh[i], 0) << i;
        }
    }
}

TEST(LunarSequences, DayFramesEndEveryMonthOnTheNewMoon) {
    for (int kind : {0, 1, 2}) {
        const auto seq = built(0, kind, 2013);
        for (const MonthRun& r : runs_of(*seq)) {
            SCOPED_TRACE(::testing::Message() << "kind " << kind << " " << r);
            for (int d = 1; d <= r.length; ++d) {
                const int frame = seq->mi[r.first + d - 1];
                // A 29-day month skips frame 29: its frames run 1 to 28 and then 30, so the last
                // day has the same frame as in a 30-day month.
                if (r.length == 29 && d == 29) {
                    EXPECT_EQ(frame, 30);
                } else {
                    EXPECT_EQ(frame, d);
                }
            }
        }
    }
}

TEST(LunarSequences, NeighbouringMonthsHaveDifferentTints) {
    const auto& cc = month_tints();
    EXPECT_EQ(cc[0], colors::white);
    for (int m : {1, 3, 5, 7, 9, 11}) EXPECT_EQ(cc[m], colors::purple) << m;
    for (int m : {2, 4, 6, 8, 10, 12, 13}) EXPECT_EQ(cc[m], colors::blue) << m;
    // Month 14 stands between 13 (blue) and 5 (purple), so it needs a third colour to differ from
    // both.
    EXPECT_EQ(cc[14], colors::green);

    for (int kind : {0, 1, 2}) {
        // runs_of returns its own vector, so the runs stay valid after the temporary sequences are
        // destroyed.
        const auto runs = runs_of(*built(0, kind, 2013));
        for (std::size_t i = 1; i < runs.size(); ++i) {
            EXPECT_NE(cc[runs[i - 1].month], cc[runs[i].month]) << "kind " << kind << " at " << runs[i];
        }
    }
}

TEST(Rebuild, LeavesNothingOfTheYearBefore) {
    // Any year after any other must give exactly what a rebuild into fresh sequences gives:
    // no longer kind's tail, no per-year change of another year.
    for (int before = kFirstYear; before <= kLastYear; ++before) {
        YearRow row_before;
        select_row(row_before, before, 4);
        // This object is carried through all the inner passes, going from before to after and back
        // again, while fresh is new for each pair.
        auto seq = built(row_before.Eyeartype, row_before.Myeartype, before);
        for (int after = kFirstYear; after <= kLastYear; ++after) {
            YearRow row;
            select_row(row, after, 4);
            rebuild(*seq, row.Eyeartype, row.Myeartype, after);
            const auto fresh = built(row.Eyeartype, row.Myeartype, after);
            ASSERT_EQ(seq->e_len, fresh->e_len);
            ASSERT_EQ(seq->m_len, fresh->m_len);
            ASSERT_EQ(seq->ei, fresh->ei) << before << " then " << after;
            ASSERT_EQ(seq->eh, fresh->eh) << before << " then " << after;
            ASSERT_EQ(seq->mi, fresh->mi) << before << " then " << after;
            ASSERT_EQ(seq->mm, fresh->mm) << before << " then " << after;
            ASSERT_EQ(seq->mh, fresh->mh) << before << " then " << after;
            ASSERT_EQ(seq->mg, fresh->mg) << before << " then " << after;
            // Rebuild again from the state we just left, for the next pair.
            rebuild(*seq, row_before.Eyeartype, row_before.Myeartype, before);
        }
    }
}

TEST(Rebuild, KindsOutsideTheirRangeBuildKindZero) {
    const auto zero = built(0, 0, 2013);
    // The pairs cover both kinds too high, both negative, and a bad Gregorian kind beside a valid
    // lunar one. Gregorian kinds end at 1 and lunar kinds at 2, so 2 is out of range for the first
    // but not for the second.
    for (auto [e, m] : {std::pair{2, 3}, {-1, -1}, {7, 0}}) {
        const auto odd = built(e, m, 2013);
        EXPECT_EQ(odd->e_len, 387);
        EXPECT_EQ(odd->m_len, 413);
        EXPECT_EQ(odd->ei, zero->ei);
        EXPECT_EQ(odd->eh, zero->eh);
        EXPECT_EQ(odd->mm, zero->mm);
        EXPECT_EQ(odd->mh, zero->mh);
    }
}

}  // namespace
}  // namespace kl::model
