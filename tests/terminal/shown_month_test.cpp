// The month the terminal prints is the month the screen shows: labels, lunar days, markers,
// captions and numeral colours, checked against the real month refresh.
#include <gtest/gtest.h>

#include "app/month_text.h"
#include "images/catalogue.h"
#include "model/calendar_model.h"
#include "support/harness.h"

namespace kl::test {
namespace {

// The language of the texts, unless a test says otherwise.
constexpr Language lang = Language::en;

// Turns the ink chosen for printed text into the colour an element's tint holds, so the two can be
// compared directly; an ink other than red or blue counts as black.
Rgb rgb(Ink ink) {
    switch (ink) {
        case Ink::red: return colors::red;
        case Ink::blue: return colors::blue;
        default: return colors::black;
    }
}

// Builds the name of one grid element from its layer and its cell number, counted from 1: "ED" and
// 8 give "ED8".
std::string cell(const char* layer, int k) { return layer + std::to_string(k); }

// One run serves all the months: each pass writes the year and month into the shared state, lets
// the frames act, then compares the elements with a freshly computed ShownMonth. SCOPED_TRACE puts
// the month into any failure message.
TEST(ShownMonth, AgreesWithTheScreenInEveryMonth) {
    // Declared before the run that uses its path, so it is destroyed after it.
    TempFolder dir;
    CalendarRun run({2016, 4, 13}, dir.path());
    run.frames(1);
    for (int year = model::kFirstYear; year <= model::kLastYear; ++year) {
        for (int month = 1; month <= 12; ++month) {
            SCOPED_TRACE(std::to_string(year) + "-" + std::to_string(month));
            run.shared().year = year;
            run.shared().month = month;
            // Set after the year and month, and again in each pass, so that the frames that follow
            // refresh the grid for the new month.
            run.shared().change = 1;
            run.frames(2);  // the per-frame numeral rules have acted whatever their order
            ShownMonth m = shown_month(year, month);

            EXPECT_EQ(m.has_lunar, run.el("M_MM").frame != 0);
            EXPECT_EQ(m.lunar_caption, run.el("M_MM").frame);
            // The year elements count frames from 1275, so 1377 is frame 102. A year of 0 means
            // none and must match frame 0, not -1275.
            EXPECT_EQ(m.me_year ? m.me_year - 1275 : 0, run.el("M_MY1").frame);
            EXPECT_EQ(m.me_year2 ? m.me_year2 - 1275 : 0, run.el("M_MY2").frame);

            ASSERT_EQ(static_cast<int>(m.days.size()), model::days_in_month(year, month));
            // Indexed by cell number from 1, so slot 0 stays unused; a null entry is a cell
            // without a day. The pointers lead into m.days, which must not change while they are
            // in use.
            std::vector<const ShownDay*> by_cell(model::kCells + 1, nullptr);
            for (std::size_t i = 0; i < m.days.size(); ++i) {
                const ShownDay& d = m.days[i];
                EXPECT_EQ(d.day, static_cast<int>(i) + 1);
                EXPECT_EQ(d.column, model::weekday(year, month, d.day) + 1);
                by_cell[d.cell] = &d;
            }
            for (int k = 1; k <= model::kCells; ++k) {
                const Element& ed = run.el(cell("ED", k));
                const ShownDay* d = by_cell[k];
                // A cell holds a day exactly when its numeral has opacity 1. A mismatch ends the
                // whole test, later months included.
                ASSERT_EQ(d == nullptr, ed.opacity != 1) << "cell " << k;
                if (!d) continue;
                EXPECT_EQ(d->day, ed.frame) << "cell " << k;
                EXPECT_EQ(d->label, run.el(cell("MH", k)).frame) << "cell " << k;
                EXPECT_EQ(d->lunar_frame, run.el(cell("MD", k)).frame) << "cell " << k;
                EXPECT_EQ(d->marker, run.el(cell("MG", k)).frame) << "cell " << k;
                EXPECT_EQ(rgb(day_ink(m, *d)), ed.tint) << "cell " << k;
                EXPECT_EQ(rgb(lunar_ink(d->lunar_frame)), run.el(cell("MD", k)).tint) << "cell " << k;
            }
        }
    }
}

TEST(CellTexts, LunarDaysAndMarkers) {
    // Frames 1 to 14 count up as waxing days, 15 is full, 16 to 29 are waning days numbered frame
    // minus 15 (29 gives -14), and 30 is new.
    const std::pair<int, const char*> lunar[] = {{0, ""},    {1, "+1"}, {14, "+14"}, {15, "full"},
                                                 {16, "-1"}, {29, "-14"}, {30, "new"}};
    for (auto [frame, text] : lunar) EXPECT_EQ(lunar_day_text(lang, frame), text) << frame;

    // E and W take four frames each: plain, Yatyaza, Pyathada, both. S starts at 9 but N already
    // at 12, so the direction can't be had by dividing by four.
    const std::pair<int, const char*> marks[] = {{0, ""},      {1, "E"},   {2, "E Yatyaza"}, {3, "E Pyathada"},
                                                 {4, "E Yat/Pya"}, {5, "W"}, {8, "W Yat/Pya"}, {9, "S"},
                                                 {11, "S Pyathada"}, {12, "N"}, {15, "N Yat/Pya"}};
    for (auto [frame, text] : marks) EXPECT_EQ(marker_text(lang, frame), text) << frame;
}

TEST(CellTexts, EveryLabelFitsItsCellAndReadsBackWhole) {
    for (int code = 1; code <= 69; ++code) {
        std::string_view label = images::label_text(lang, code);
        if (label.empty()) continue;
        std::vector<std::string> lines = wrap_label(label);
        ASSERT_FALSE(lines.empty()) << code;
        EXPECT_LE(lines.size(), 4u) << code;
        std::string joined;
        for (const std::string& l : lines) {
            EXPECT_LE(display_width(l), 10u) << code << " " << l;
            // Undoes the wrapping: "Inter-" and "national" join without the hyphen, other lines
            // with one space.
            if (!joined.empty() && joined.back() == '-') joined.pop_back();  // a hyphenated word
            else if (!joined.empty()) joined += ' ';
            joined += l;
        }
        const std::string ellipsis = "…";
        // A shortened label need only match as far as it goes; the ellipsis is several bytes long,
        // so its size is taken off, not 1.
        if (joined.ends_with(ellipsis)) {
            joined.resize(joined.size() - ellipsis.size());
            EXPECT_TRUE(label.starts_with(joined)) << code << " " << joined;
        } else {
            EXPECT_EQ(joined, label) << code;
        }
    }
    // "International" is wider than the ten columns and splits between two consonants, r and n;
    // "national Day" would take twelve, so "Day" moves down.
    EXPECT_EQ(wrap_label("International Day of Peace"),
              (std::vector<std::string>{"Inter-", "national", "Day of", "Peace"}));
    EXPECT_EQ(wrap_label("Independence Day"), (std::vector<std::string>{"Indepen-", "dence Day"}));
    // No consonant pair to break at: the word is cut as late as the cell allows.
    EXPECT_EQ(wrap_label("Aaaaaaaaaaaaa"), (std::vector<std::string>{"Aaaaaaaaa-", "aaaa"}));
}

TEST(MonthArgument, ReadsYearAndMonth) {
    struct Case {
        const char* text;
        std::optional<std::pair<int, int>> want;
    };
    // The form is strict: four digits, a hyphen, two digits, nothing around them. "+016-04" has
    // the right length, but a sign is no digit.
    const Case cases[] = {
        {"2016-04", std::pair{2016, 4}}, {"2011-01", std::pair{2011, 1}}, {"2020-12", std::pair{2020, 12}},
        {"2030-06", std::pair{2030, 6}},  // the range is the command's to check
        {"2016-4", std::nullopt},        {"2016-13", std::nullopt},      {"2016-00", std::nullopt},
        {"201604", std::nullopt},        {"2016/04", std::nullopt},      {"2016-04-01", std::nullopt},
        {" 2016-04", std::nullopt},      {"", std::nullopt},             {"+016-04", std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<YearMonth> got = parse_year_month(c.text);
        // Stops before the comparison below, which reads c.want and relies on both being set.
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.text;
        if (got) {
            EXPECT_EQ(std::pair(got->year, got->month), *c.want) << c.text;
        }
    }
}

}  // namespace
}  // namespace kl::test
