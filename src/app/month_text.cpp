/*
 * Lays a month out as text for a terminal. shown_month copies the cells that are not dimmed into a
 * list of days, and month_text prints them as seven fixed-width columns under a title, then a key
 * and the full list of labels. Widths are counted in terminal columns rather than bytes, since a
 * Myanmar letter takes three bytes and many of its marks take no column. Colour codes are left out
 * of the count too, so painted text travels with its visible width. wrap_label breaks labels to
 * fit a cell, by syllable or with a hyphen.
 */
#include "app/month_text.h"

#include <algorithm>

#include "images/catalogue.h"
#include "images/texts.h"
#include "model/calendar_model.h"
#include "model/caption_frames.h"
#include "model/labels.h"

namespace kl {

namespace {

constexpr int kCellWidth = 10;
constexpr int kLabelLines = 4;
// Seven cells with one blank between neighbours: 7 * 10 + 6 = 76 columns.
constexpr int kGridWidth = 7 * kCellWidth + 6;

const char* ink_code(Ink ink) {
    switch (ink) {
        case Ink::red: return "\033[31m";
        case Ink::blue: return "\033[34m";
        default: return "";
    }
}

// Escape codes take bytes but no columns, so the caller measures the text before painting it.
// Plain ink and empty text come back without any code.
std::string paint(std::string_view text, Ink ink, bool colour) {
    if (!colour || ink == Ink::plain || text.empty()) return std::string(text);
    return ink_code(ink) + std::string(text) + "\033[0m";
}

// `visible` is the caller's count of columns, because text.size() would include UTF-8 continuation
// bytes and colour codes. Text at or over `width` is returned whole, not cut.
std::string pad_to(std::string text, std::size_t visible, std::size_t width) {
    if (visible < width) text.append(width - visible, ' ');
    return text;
}

std::string centred(std::string_view text) {
    std::size_t w = display_width(text);
    // The test keeps the unsigned subtraction from wrapping when the text is wider than the grid.
    // A title of 12 columns gets (76 - 12) / 2 = 32 blanks.
    std::size_t left = w < kGridWidth ? (kGridWidth - w) / 2 : 0;
    return std::string(left, ' ') + std::string(text);
}

// Two columns for any day of a month, which month_text counts on when it starts a cell's width at
// 2.
std::string two_digits(int n) { return (n < 10 ? " " : "") + std::to_string(n); }

// Octets of the first `columns` characters of UTF-8 text.
std::size_t byte_offset(std::string_view s, std::size_t columns) {
    std::size_t i = 0;
    // Each round takes one byte and then its continuation bytes (10xxxxxx), so the offset falls
    // between characters. Text with fewer characters gives its whole size.
    for (std::size_t c = 0; i < s.size() && c < columns; ++c)
        do ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80);
    return i;
}

bool is_consonant(char c) {
    // Setting bit 0x20 turns an ASCII capital into its small letter. Bytes of multi-byte
    // characters fall outside a..z and count as no consonant; y counts as a vowel.
    c = static_cast<char>(c | 0x20);
    return c >= 'a' && c <= 'z' && std::string_view("aeiouy").find(c) == std::string_view::npos;
}

// Where to hyphenate a word wider than a cell: a rough syllable break between two consonants
// ("Inter-national", "Indepen-dence"), else as late as the cell allows.
std::size_t hyphen_point(const std::string& word) {
    // One column is kept back for the hyphen, so the first piece has at most 9 characters.
    const std::size_t last = byte_offset(word, kCellWidth - 1);
    // Searching from the right makes the piece as long as possible, with at least four bytes
    // before the break. "International" starts at p = 9 and stops at p = 5, between r and n,
    // giving "Inter". The caller passes words wider than a cell, so word[p] exists.
    for (std::size_t p = last; p >= 4; --p)
        if (is_consonant(word[p - 1]) && is_consonant(word[p])) return p;
    return last;
}

// Code point at byte `i` of UTF-8 text (three-byte Myanmar letters, anything else as is).
char32_t code_point_at(std::string_view s, std::size_t i, std::size_t* len) {
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xF0) == 0xE0 && i + 2 < s.size()) {
        *len = 3;
        // Joins 4, 6 and 6 payload bits: the bytes E1 80 80 give U+1000.
        return ((b & 0x0F) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6) |
               (static_cast<unsigned char>(s[i + 2]) & 0x3F);
    }
    *len = 1;
    while (i + *len < s.size() && (static_cast<unsigned char>(s[i + *len]) & 0xC0) == 0x80) ++*len;
    // Other characters yield just their first byte. That is enough for the callers, which compare
    // against Myanmar ranges from U+1000 up, and *len still spans the character so that their
    // loops step over it whole.
    return b;
}

// Myanmar words carry no spaces and no hyphens: a long one breaks where a syllable starts, at
// a consonant that is neither stacked under another (after U+1039) nor the final of the
// syllable before (followed by the asat U+103A, a dot below first, or by U+1039). The last such
// place within a cell's width; 0 when there is none.
std::size_t syllable_break(std::string_view word) {
    std::vector<std::pair<std::size_t, char32_t>> cps;
    for (std::size_t i = 0, n = 0; i < word.size(); i += n) cps.emplace_back(i, code_point_at(word, i, &n));
    std::size_t best = 0, columns = 0;
    for (std::size_t k = 0; k < cps.size(); ++k) {
        const char32_t c = cps[k].second;
        const bool consonant = c >= 0x1000 && c <= 0x102A;  // consonants and independent vowels
        std::size_t next = k + 1;
        while (next < cps.size() && cps[next].second == 0x1037) ++next;
        const bool final = next < cps.size() && (cps[next].second == 0x103A || cps[next].second == 0x1039);
        const bool stacked = k > 0 && cps[k - 1].second == 0x1039;
        // `columns` is still the width before this character, so a break accepted at 10 leaves a
        // first piece that exactly fills the cell. Position 0 is ruled out, which lets 0 mean
        // "none" and makes each cut in wrap_label shorten the word.
        if (k > 0 && consonant && !final && !stacked && columns <= kCellWidth) best = cps[k].first;
        // Measured over the character's own bytes, so a combining mark adds nothing.
        columns += display_width(word.substr(cps[k].first, (k + 1 < cps.size() ? cps[k + 1].first : word.size()) - cps[k].first));
    }
    return best;
}

}  // namespace

// Greedy word wrap into cell-wide lines; a word wider than a cell is hyphenated and a label
// that needs more lines than a cell has ends in an ellipsis (the list below has it whole).
std::vector<std::string> wrap_label(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    // Skips an empty line, so calling it twice in a row adds no blank line to the cell.
    auto flush = [&] {
        if (!line.empty()) lines.push_back(line);
        line.clear();
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find(' ', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string word(text.substr(pos, end - pos));
        pos = end + 1;
        // Two blanks in a row produce an empty word between them.
        if (word.empty()) continue;
        // The pending line goes out first, so an overlong word starts on a fresh line; its
        // remainder is then treated as an ordinary word. "International Day" becomes "Inter-",
        // "national" and "Day", since "national Day" would need 12 columns.
        while (display_width(word) > kCellWidth) {
            flush();
            // A break between Myanmar syllables gets no hyphen. A word in Latin letters has no
            // such break, yields 0 and goes on to hyphen_point.
            if (const std::size_t p = syllable_break(word); p > 0) {
                lines.push_back(word.substr(0, p));
                word.erase(0, p);
                continue;
            }
            std::size_t p = hyphen_point(word);
            lines.push_back(word.substr(0, p) + "-");
            word.erase(0, p);
        }
        // The 1 is the blank that would join the word to the line.
        if (!line.empty() && display_width(line) + 1 + display_width(word) > kCellWidth) flush();
        if (!line.empty()) line += ' ';
        line += word;
    }
    flush();
    if (lines.size() > kLabelLines) {
        lines.resize(kLabelLines);
        std::string& last = lines.back();
        // A full last line is cut to nine characters to make room for the ellipsis.
        if (display_width(last) >= kCellWidth) last.resize(byte_offset(last, kCellWidth - 1));
        last += "…";
    }
    return lines;
}

ShownMonth shown_month(int year, int month, CalendarSource source) {
    ShownMonth m;
    model::month_cells(source, {year, month}, Date{0, 0, 0}, m.cells);
    const model::Captions& cap = m.cells.captions;
    m.year = m.cells.shown.year;
    m.month = m.cells.shown.month;
    m.has_lunar = cap.has_lunar;
    // Without lunar data the era years and the caption keep their zeros, which stand for "none".
    if (m.has_lunar) {
        m.me_year = model::era_of_frame(cap.era_frame);
        m.me_year2 = model::era_of_frame(cap.era2_frame);
        m.lunar_caption = cap.lunar_frame;
    }
    for (int k = 1; k <= model::kCells; ++k) {
        const model::Cell& c = m.cells.cell(k);
        // Dimmed cells are left out, but k is kept with each day: it gives the day's place in the
        // grid and leads day_ink back to the cell.
        if (c.dimmed) continue;
        // Only the first `count` entries of the code array are in use.
        std::vector<int> labels(c.labels.codes.begin(), c.labels.codes.begin() + c.labels.count);
        m.days.push_back({c.numeral, k, c.column, c.label, std::move(labels), c.lunar_frame, c.lunar_month, c.marker});
    }
    return m;
}

Ink day_ink(const ShownMonth& m, const ShownDay& d) { return model::numeral_ink(m.cells, m.cells.cell(d.cell)); }

std::string lunar_day_text(Language lang, int frame) { return images::lunar_day_short(lang, frame); }

std::string marker_text(Language lang, int frame) { return images::marker_words(lang, frame); }

std::optional<YearMonth> parse_year_month(std::string_view t) {
    // The exact length is checked first, which makes the fixed positions below valid to read.
    if (t.size() != 7 || t[4] != '-') return std::nullopt;
    for (int i : {0, 1, 2, 3, 5, 6})
        if (t[i] < '0' || t[i] > '9') return std::nullopt;
    auto num = [&](int from, int len) {
        int n = 0;
        for (int i = from; i < from + len; ++i) n = n * 10 + (t[i] - '0');
        return n;
    };
    // "2024-05" gives {2024, 5}; "2024-13" has the right form and is refused by the month check.
    YearMonth ym{num(0, 4), num(5, 2)};
    if (ym.month < 1 || ym.month > 12) return std::nullopt;
    return ym;
}

// Myanmar marks that combine without a column of their own (general category Mn), as wcwidth
// counts them; the spacing vowel signs and medials take one.
static bool zero_width(char32_t c) {
    return (c >= 0x102D && c <= 0x1030) || (c >= 0x1032 && c <= 0x1037) || c == 0x1039 || c == 0x103A ||
           c == 0x103D || c == 0x103E || (c >= 0x1058 && c <= 0x1059) || (c >= 0x105E && c <= 0x1060) ||
           (c >= 0x1071 && c <= 0x1074) || c == 0x1082 || c == 0x1085 || c == 0x1086 || c == 0x108D || c == 0x109D;
}

// Counts the characters that take a column: "ကို" is U+1000, U+102D and U+102F, nine bytes, but
// its two vowel signs combine, so its width is 1.
std::size_t display_width(std::string_view s) {
    std::size_t w = 0;
    for (std::size_t i = 0, n = 0; i < s.size(); i += n)
        if (!zero_width(code_point_at(s, i, &n))) ++w;
    return w;
}

std::string month_text(Language lang, const ShownMonth& m, bool marks, bool colour) {
    std::string out;
    // Ends every output line. Trailing blanks, left by the padding of short or empty cells, are
    // trimmed here so the layout code need not care about them.
    auto line = [&](const std::string& text) {
        std::string t = text;
        while (!t.empty() && t.back() == ' ') t.pop_back();
        out += t + "\n";
    };

    using images::Text;
    line(centred(std::string(images::month_name(lang, m.month)) + " " + images::numerals(lang, m.year)));
    if (m.has_lunar) {
        std::string years = images::numerals(lang, m.me_year);
        // A second era year makes a range of it; zero means the month has one caption.
        if (m.me_year2) years += "–" + images::numerals(lang, m.me_year2);
        line(centred(images::fill_in(images::text(lang, Text::month_era), {years, images::lunar_caption(lang, m.lunar_caption)})));
    } else {
        line(centred(std::string(images::text(lang, Text::month_no_lunar))));
    }
    line("");

    std::string header;
    for (int c = 1; c <= 7; ++c)
        header += pad_to(std::string(images::weekday_name(lang, c)), display_width(images::weekday_name(lang, c)),
                         c < 7 ? kCellWidth + 1 : 0);
    line(header);

    // Cells 1..37 in rows of seven; cells of the neighbouring months stay empty, as in cal.
    const int rows = (m.days.back().cell + 6) / 7;
    // Cells count from 1, so entry 0 stays unused, and a null entry is a cell to leave blank.
    std::vector<const ShownDay*> by_cell(rows * 7 + 1, nullptr);
    for (const ShownDay& d : m.days) by_cell[d.cell] = &d;
    for (int r = 0; r < rows; ++r) {
        // Each line is stored with its visible width, as the painted text cannot be measured
        // afterwards. The whole row is gathered before printing, because its height is that of its
        // tallest cell.
        std::vector<std::vector<std::pair<std::string, std::size_t>>> cells(7);
        std::size_t height = 0;
        for (int c = 0; c < 7; ++c) {
            const ShownDay* d = by_cell[r * 7 + c + 1];
            if (!d) continue;
            auto& lines = cells[c];
            std::string lunar = lunar_day_text(lang, d->lunar_frame);
            std::string first = paint(two_digits(d->day), day_ink(m, *d), colour);
            std::size_t width = 2;
            if (!lunar.empty()) {
                first += " " + paint(lunar, lunar_ink(d->lunar_frame), colour);
                width += 1 + display_width(lunar);
            }
            lines.emplace_back(first, width);
            if (marks && d->marker) {
                for (std::string& l : wrap_label(marker_text(lang, d->marker))) {
                    std::size_t w = display_width(l);
                    lines.emplace_back(std::move(l), w);
                }
            }
            for (std::string& l : wrap_label(images::label_text(lang, d->label))) {
                std::size_t w = display_width(l);
                lines.emplace_back(std::move(l), w);
            }
            height = std::max(height, lines.size());
        }
        if (r > 0) line("");
        // Prints across the row: line i of all seven cells, with blanks where a cell has fewer
        // lines. The last column is not padded.
        for (std::size_t i = 0; i < height; ++i) {
            std::string text;
            for (int c = 0; c < 7; ++c) {
                const auto& lines = cells[c];
                std::string cell = i < lines.size() ? lines[i].first : "";
                std::size_t w = i < lines.size() ? lines[i].second : 0;
                text += pad_to(cell, w, c < 6 ? kCellWidth + 1 : 0);
            }
            line(text);
        }
    }

    line("");
    if (m.has_lunar) {
        // The screen tells the lunar months apart by tint; here by the days they cover.
        std::string months(images::text(lang, Text::month_lunar_months));
        // Finds runs of days in the same lunar month, i being the first day and j the last. If the
        // month changes on the 10th of a 30-day month, the entries show 1–9 and 10–30; a run of
        // one day shows a single number.
        for (std::size_t i = 0; i < m.days.size();) {
            std::size_t j = i;
            while (j + 1 < m.days.size() && m.days[j + 1].lunar_month == m.days[i].lunar_month) ++j;
            months += std::string(i ? images::text(lang, Text::list_comma) : " ") +
                      std::string(images::lunar_month_name(lang, m.days[i].lunar_month)) + " " +
                      images::numerals(lang, m.days[i].day) + (j > i ? "–" + images::numerals(lang, m.days[j].day) : "");
            i = j + 1;
        }
        line(images::fill_in(images::text(lang, Text::sentence), {months}));
        line(std::string(images::text(lang, Text::month_lunar_key)));
        if (marks) line(std::string(images::text(lang, Text::month_marks_key)));
    } else if (marks) {
        line(std::string(images::text(lang, Text::month_no_marks)));
    }

    line("");
    line(std::string(images::text(lang, Text::month_holidays)));
    bool any = false;
    // Every label of a day, one line each: the grid's cell has room for one.
    for (const ShownDay& d : m.days) {
        for (int code : d.labels) {
            any = true;
            // The extra blank lines up one-digit days with two-digit ones.
            std::string date = std::string(images::weekday_name(lang, d.column)) + " " + (d.day < 10 ? " " : "") +
                               images::numerals(lang, d.day);
            std::string text = "  " + paint(date, day_ink(m, d), colour) + "  " + std::string(images::label_text(lang, code));
            // Asked with the year as well as the code, so the same label can be marked in one year
            // and not in another.
            if (model::is_public_holiday(code, m.year))
                text += "  " + std::string(images::text(lang, Text::month_public_holiday));
            line(text);
        }
    }
    if (!any) line("  " + std::string(images::text(lang, Text::month_none)));
    return out;
}

}  // namespace kl
