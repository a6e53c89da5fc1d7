// Every text the strips paint lies inside its box, in both languages, at scale 1 and at the
// largest window scale (a 4K screen, 3x): captions inside their frames, labels in the cell's
// foot under the numerals, words inside their buttons and capsules. Boxes are measured with
// the face's full ascent and descent, the room Myanmar's stacked marks may take. Every
// painted Burmese string also shapes with Padauk without a missing glyph or a dotted circle.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "images/catalogue.h"
#include "images/texts.h"
#include "model/day_summary.h"
#include "painters/view.h"
#include "platform/raster.h"
#include "painters/strip_painter.h"
#include "screen/day_card_text.h"
#include "support/harness.h"
#include "support/shaper.h"

namespace kl::test {
namespace {

using namespace platform;

struct TextBox {
    std::string text;
    FontRole face;
    double x0, y0, x1, y1;
};

// Paints through a raster pen and notes where each text went.
class RecordingPen final : public Pen {
public:
    explicit RecordingPen(RasterPen& inner) : p_(inner) {}
    std::vector<TextBox> texts;

    double k() const override { return p_.k(); }
    double width() const override { return p_.width(); }
    double height() const override { return p_.height(); }
    void rect(double x, double y, double w, double h, Rgba c) override { p_.rect(x, y, w, h, c); }
    void round_rect(double x, double y, double w, double h, double r, Rgba c) override { p_.round_rect(x, y, w, h, r, c); }
    void round_rect_stroke(double x, double y, double w, double h, double r, double wd, Rgba c) override {
        p_.round_rect_stroke(x, y, w, h, r, wd, c);
    }
    void round_rect_hgradient(double x, double y, double w, double h, double r, Rgba a, Rgba b) override {
        p_.round_rect_hgradient(x, y, w, h, r, a, b);
    }
    void round_rect_vgradient(double x, double y, double w, double h, double r, Rgba a, Rgba b) override {
        p_.round_rect_vgradient(x, y, w, h, r, a, b);
    }
    void circle(double cx, double cy, double r, Rgba c) override { p_.circle(cx, cy, r, c); }
    void ring(double cx, double cy, double r, double w, Rgba c) override { p_.ring(cx, cy, r, w, c); }
    void half_disc(double cx, double cy, double r, bool right, Rgba c) override { p_.half_disc(cx, cy, r, right, c); }
    void crescent(double cx, double cy, double r, double dx, double dy, double cut, Rgba c) override {
        p_.crescent(cx, cy, r, dx, dy, cut, c);
    }
    void line(double x0, double y0, double x1, double y1, double w, Rgba c) override { p_.line(x0, y0, x1, y1, w, c); }
    void polygon(std::span<const Pt> pts, Rgba c) override { p_.polygon(pts, c); }
    double text_width(FontRole role, double size, std::string_view s) override { return p_.text_width(role, size, s); }
    double ascent(FontRole role, double size) override { return p_.ascent(role, size); }
    double descent(FontRole role, double size) override { return p_.descent(role, size); }
    double text(FontRole role, double size, std::string_view s, double x, double baseline, Rgba c,
                Align align) override {
        const double w = p_.text(role, size, s, x, baseline, c, align);
        const FontRole face = face_for(role, s);
        const double left = align == Align::Left ? x : align == Align::Center ? x - w / 2 : x - w;
        // The shadow of a caption lies one pixel under it; a pixel of rounding either way.
        const double px = 1 / p_.k();
        if (!s.empty() && c.a > 0 && c.a != static_cast<std::uint8_t>(0.22 * 255 + 0.5))
            texts.push_back({std::string(s), face, left + px, baseline - p_.ascent(face, size) + px, left + w - px,
                             baseline + p_.descent(face, size) - px});
        return w;
    }

private:
    RasterPen& p_;
};

Fonts& fonts() {
    static std::unique_ptr<Fonts> f = [] {
        std::string error;
        auto loaded = Fonts::load(error);
        if (!loaded) throw std::runtime_error(error);
        return loaded;
    }();
    return *f;
}

std::vector<TextBox> painted_texts(const StripInfo& strip, int frame, Language lang, double scale) {
    const StripPainter* painter = painter_of(strip);
    if (painter == nullptr || !images::frame_shows(strip, frame)) return {};
    const PixelSize px = frame_pixels(strip, scale);
    SurfacePtr surface = make_surface(px.w, px.h);
    RasterPen raster(surface.get(), px.w / (strip.w * strip.scale_x), fonts());
    RecordingPen pen(raster);
    pen.language = lang;
    painter->paint(pen, frame);
    return pen.texts;
}

struct Room {
    double x0, y0, x1, y1;
};

// Where a strip's words may go, in drawn units; `column` for the weekday strip's columns.
struct Rule {
    const StripInfo* strip;
    std::function<Room(const TextBox&)> room;
};

Room frame_of(const StripInfo& s) { return {0, 0, s.w * s.scale_x, s.h * s.scale_y}; }

const std::vector<Rule>& rules() {
    using namespace images;
    static const std::vector<Rule> r{
        {&MH, [](const TextBox&) { return Room{6, 40, 174, 84}; }},
        {&MG, [](const TextBox&) { return Room{42, 40, 176, 88}; }},
        {&obj_EMonth, [](const TextBox&) { return frame_of(obj_EMonth); }},
        {&obj_EYear, [](const TextBox&) { return frame_of(obj_EYear); }},
        {&obj_M_MMonth, [](const TextBox&) { return frame_of(obj_M_MMonth); }},
        {&MM_YearText, [](const TextBox&) { return Room{4, 16, 176, 46}; }},  // its capsule
        {&obj_M_MYear, [](const TextBox&) { return Room{2, 16, 90, 46}; }},
        {&obj_Day,
         [](const TextBox& t) {
             const double column = std::floor((t.x0 + t.x1) / 2 / 180);
             return Room{column * 180, 97, column * 180 + 180, 135};
         }},
        {&Legend, [](const TextBox&) { return frame_of(Legend); }},
        {&Btn_Main_good, [](const TextBox&) { return Room{8, 14, 202, 64}; }},  // the pill
        {&Go_to_today, [](const TextBox&) { return Room{1, 8, 65, 36}; }},
        {&menuText, [](const TextBox&) { return frame_of(menuText); }},
        // Inside the button's rim.
        {&OK_word, [](const TextBox&) { return Room{4, 4, 146, 68}; }},
        {&Choice_word, [](const TextBox&) { return Room{4, 4, 256, 56}; }},
        // The hint above the track's name, the name above the track.
        {&Main_Color, [](const TextBox& t) { return t.y0 < 30 ? Room{0, 0, 1226, 33} : Room{0, 33, 1226, 70.5}; }},
    };
    return r;
}

class Fitting : public ::testing::TestWithParam<images::Language> {};

TEST_P(Fitting, EveryPaintedTextLiesInItsBox) {
    const Language lang = GetParam();
    std::set<std::string> burmese;
    for (double scale : {1.0, 3.0}) {
        for (const Rule& rule : rules()) {
            int with_text = 0;
            for (int frame = 0; frame < rule.strip->frames; ++frame) {
                const std::vector<TextBox> texts = painted_texts(*rule.strip, frame, lang, scale);
                with_text += texts.empty() ? 0 : 1;
                for (const TextBox& t : texts) {
                    const Room r = rule.room(t);
                    EXPECT_TRUE(t.x0 >= r.x0 && t.x1 <= r.x1 && t.y0 >= r.y0 && t.y1 <= r.y1)
                        << rule.strip->name << " frame " << frame << " at " << scale << "x: \"" << t.text << "\" spans ["
                        << t.x0 << ", " << t.y0 << ", " << t.x1 << ", " << t.y1 << "], room [" << r.x0 << ", " << r.y0
                        << ", " << r.x1 << ", " << r.y1 << "]";
                    if (t.face == FontRole::Burmese || t.face == FontRole::BurmeseBold) burmese.insert(t.text);
                }
            }
            EXPECT_GT(with_text, 0) << rule.strip->name;
        }
    }
    // What was painted in Myanmar script also shapes.
    if (GetParam() == images::Language::my) {
        EXPECT_GT(burmese.size(), 100u);
    }
    for (bool bold : {false, true}) {
        Shaper shaper(padauk_file(bold));
        for (const std::string& t : burmese) EXPECT_EQ(shaper.fault(t), "") << t;
    }
}

// The card's lines are texts in the text font over its panel: each as wide as its place in
// the row allows (the whole row, or half of it for two short lines side by side), and far
// enough from the next row that stacked marks above and below do not meet, the title clear of
// the rule under it. Whole years in both sources: every weekday and month name, a year with
// two Wasos, every label of the year, "no lunar data"; and the card with the most lines of
// 1739-2400 (15, on 1950-12-10).
TEST_P(Fitting, DayCardLinesLieInsideTheCard) {
    const Language lang = GetParam();
    for (double scale : {1.0, 3.0}) {
        const PixelSize px = frame_pixels(images::DayCard, scale);
        SurfacePtr surface = make_surface(px.w, px.h);
        RasterPen pen(surface.get(), scale, fonts());
        std::vector<std::pair<CalendarSource, Date>> days;
        const std::pair<CalendarSource, int> years[] = {
            {CalendarSource::computed, 2015}, {CalendarSource::computed, 2026}, {CalendarSource::tables, 2018}};
        for (const auto& [source, year] : years)
            for (int m = 1; m <= 12; ++m)
                for (int d = 1; d <= model::days_in_month(year, m); ++d) days.push_back({source, Date{year, m, d}});
        days.push_back({CalendarSource::computed, Date{1950, 12, 10}});
        for (const auto& [source, date] : days) {
            const auto day = model::day_summary(source, date);
            ASSERT_TRUE(day);
            const DayCardText card = day_card_text(lang, *day);
            const std::vector<images::DayCardSpot> spots = images::day_card_spots(card.half);
            const int rows = images::day_card_rows(spots);
            ASSERT_LE(rows, images::kDayCardLines);
            const double rule = images::day_card_line_top(lang, 1, rows) - images::kDayCardTitleGap / 2;
            for (std::size_t i = 0; i < card.lines.size(); ++i) {
                const std::string& line = card.lines[i];
                const int row = spots[i].row;
                const FontRole face = face_for(FontRole::Sans, line);
                const double ink = pen.ascent(face, kTextSize) + pen.descent(face, kTextSize);
                const double top = images::day_card_line_top(lang, row, rows);
                const double next = row + 1 < rows ? images::day_card_line_top(lang, row + 1, rows) : images::day_card_height(lang, rows);
                const double room = images::day_card_text_room(spots[i].column);
                const double width = pen.text_width(face, kTextSize, line);
                EXPECT_TRUE(width <= room && top + ink + 2 <= (row ? next : rule))
                    << date.year << "-" << date.month << "-" << date.day << " at " << scale << "x: \"" << line << "\" "
                    << width << " wide in " << room << ", from " << top << " to " << top + ink << ", next at "
                    << (row ? next : rule);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Platform, Fitting, ::testing::Values(images::Language::en, images::Language::my),
                         [](const auto& info) { return std::string(images::language_code(info.param)); });

}  // namespace
}  // namespace kl::test
