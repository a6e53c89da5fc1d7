// The words a screen reader hears for a day cell and the month's caption, against what the day
// card and the header say about the same dates.
#include <gtest/gtest.h>

#include "screen/cell_names.h"
#include "support/harness.h"

namespace kl::test {
namespace {

struct NameCase {
    CalendarSource source;
    YearMonth shown;
    Date date;
    bool marker_page;
    images::Language language;
    std::string name;
};

int cell_of(const model::MonthCells& m, const Date& d) {
    for (int k = 1; k <= model::kCells; ++k)
        if (m.cell(k).date == d) return k;
    return 0;
}

TEST(CellNames, NameADayInFull) {
    using images::Language;
    const NameCase cases[] = {
        {CalendarSource::computed, {2026, 12}, {2026, 12, 25}, false, Language::en,
         "Friday, 25 December 2026, Nadaw waning 1, Christmas Day, public holiday"},
        {CalendarSource::computed, {2026, 12}, {2026, 12, 25}, false, Language::my,
         "၂၀၂၆ ခုနှစ်၊ ဒီဇင်ဘာလ ၂၅ ရက် (သောကြာနေ့)၊ နတ်တော်လဆုတ် ၁ ရက်၊ ခရစ္စမတ်နေ့၊ အများပြည်သူ အလုပ်ပိတ်ရက်"},
        // The marker page adds the naga's head and the kind of day.
        {CalendarSource::computed, {2026, 12}, {2026, 12, 25}, true, Language::en,
         "Friday, 25 December 2026, Nadaw waning 1, Naga head: South, Yatyaza, Christmas Day, public holiday"},
        // Neighbouring days say whose they are.
        {CalendarSource::computed, {2026, 12}, {2026, 11, 29}, false, Language::en,
         "Sunday, 29 November 2026, previous month, Tazaungmon waning 5"},
        {CalendarSource::computed, {2026, 12}, {2027, 1, 2}, false, Language::en,
         "Saturday, 2 January 2027, next month, Nadaw waning 9"},
        // A day with two labels names both, each public holiday said so, as the month's list has them.
        {CalendarSource::computed, {2025, 5}, {2025, 5, 11}, false, Language::en,
         "Sunday, 11 May 2025, Kason full moon, Mother's Day, Full Moon of Kason (Buddha Day), public holiday"},
        {CalendarSource::computed, {2026, 3}, {2026, 3, 2}, false, Language::en,
         "Monday, 2 March 2026, Tabaung full moon, Full Moon of Tabaung, public holiday, Peasants' Day, public holiday"},
        // The tables, with a full moon that is a public holiday.
        {CalendarSource::tables, {2016, 5}, {2016, 5, 21}, false, Language::en,
         "Saturday, 21 May 2016, Kason full moon, Full Moon of Kason (Buddha Day), public holiday"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        model::MonthCells m;
        model::month_cells(c.source, c.shown, {2026, 12, 25}, m);
        const int k = cell_of(m, c.date);
        ASSERT_NE(k, 0);
        EXPECT_EQ(cell_name(c.language, m, k, c.marker_page), c.name);
    }
}

TEST(CellNames, CaptionTheMonthAsTheHeaderDoes) {
    model::MonthCells m;
    model::month_cells(CalendarSource::computed, {2026, 12}, {2026, 12, 25}, m);
    EXPECT_EQ(month_heading(Language::en, m), "December 2026");
    EXPECT_EQ(month_caption(Language::en, m), "December 2026, ME 1388, Tazaungmon–Nadaw");
    // A month in which the Myanmar New Year falls shows both era years.
    model::month_cells(CalendarSource::tables, {2016, 4}, {2016, 4, 13}, m);
    EXPECT_EQ(month_caption(Language::en, m), "April 2016, ME 1377–1378, Tabaung–Tagu");
}

}  // namespace
}  // namespace kl::test
