/*
 * Reads a Myanmar date written in English or Burmese, and puts such a date back into words.
 * Parsing first normalises the text, then moves a Reader over it from left to right: optional era
 * word, year, month name, phase and day. A required part that is absent, or text left over at the
 * end, gives an empty optional. The form is checked here, not whether the month has such a day in
 * that year.
 */
#include "app/myanmar_date_text.h"

#include <cctype>
#include <vector>

#include "images/catalogue.h"
#include "images/fact_texts.h"
#include "images/texts.h"

namespace kl {

namespace {

struct MonthName {
    std::string name;  // ASCII letters in lower case
    int mm;
    bool second;
};

// The calendar's month number (1..14) and "late" of a method month number.
struct CalendarMonth {
    int number;
    bool late;
};
// Maps the parser's month numbering to that of the name tables, the reverse of what month_names
// stores: 0 becomes 13, 4 with `second` becomes 14, and the two late months become 1 and 2 with
// `late` set. Other numbers pass through.
CalendarMonth calendar_month_of(int mm, bool second) {
    if (mm == 0) return {13, false};
    if (mm == 4) return {second ? 14 : 4, false};
    if (mm == model::kLateTagu) return {1, true};
    if (mm == model::kLateKason) return {2, true};
    return {mm, false};
}

std::string lower(std::string_view s) {
    std::string out(s);
    // Changes ASCII capitals alone, so the bytes of Myanmar letters stay intact.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Every month name of the text tables in every language, and the other spellings in use.
const std::vector<MonthName>& month_names() {
    // Built on the first call and not changed afterwards, which keeps the pointers handed out by
    // Reader::month valid.
    static const std::vector<MonthName> names = [] {
        std::vector<MonthName> out;
        for (Language lang : {Language::en, Language::my}) {
            for (int n = 1; n <= 12; ++n) out.push_back({lower(images::lunar_month_name(lang, n)), n, false});
            out.push_back({lower(images::lunar_month_name(lang, 13)), 0, false});
            out.push_back({lower(images::lunar_month_name(lang, 14)), 4, true});
            out.push_back({lower(images::late_lunar_month_name(lang, 1)), model::kLateTagu, false});
            out.push_back({lower(images::late_lunar_month_name(lang, 2)), model::kLateKason, false});
        }
        out.push_back({"nayone", 3, false});
        out.push_back({"thidingyut", 7, false});
        out.push_back({"tazaungmone", 8, false});
        out.push_back({"ပထမဝါဆို", 0, false});
        out.push_back({"ဒုတိယဝါဆို", 4, true});
        return out;
    }();
    return names;
}

// Myanmar digits to ASCII, the Burmese comma and the ASCII one to spaces, runs of spaces to one.
std::string normalised(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
        char c = s[i];
        // The digits U+1040 to U+1049 are E1 81 80 to E1 81 89 in UTF-8, so E1 81 85 becomes '5'.
        // Adding 2 here and the loop's own step together pass the three bytes.
        if (i + 2 < s.size() && b(i) == 0xE1 && b(i + 1) == 0x81 && b(i + 2) >= 0x80 && b(i + 2) <= 0x89) {
            c = static_cast<char>('0' + (b(i + 2) - 0x80));
            i += 2;
        } else if (i + 2 < s.size() && b(i) == 0xE1 && b(i + 1) == 0x81 && b(i + 2) == 0x8A) {
            c = ' ';
            i += 2;
        } else if (c == ',' || c == '\t' || c == '\n' || c == '\r') {
            c = ' ';
        } else if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        // Drops a blank at the start or after another blank; the one possible blank at the end
        // goes after the loop.
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}
    void spaces() {
        while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
    }
    // A failed match consumes nothing but blanks, so alternatives can be tried one after another.
    // It matches a prefix, not a whole word: "me1385" is read like "me 1385".
    bool word(std::string_view w) {
        spaces();
        if (s_.substr(pos_, w.size()) != w) return false;
        pos_ += w.size();
        return true;
    }
    // Up to `max` digits.
    std::optional<int> number(int max) {
        spaces();
        int n = 0, digits = 0;
        while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_])) && digits < max) {
            n = n * 10 + (s_[pos_++] - '0');
            ++digits;
        }
        // A digit still waiting means the number is longer than `max`. It is refused rather than
        // cut: with `max` 5, "123456" gives nothing.
        if (digits == 0 || (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_])))) return std::nullopt;
        return n;
    }
    // Takes the longest name that fits. Stopping at a shorter name that begins a longer one would
    // leave the rest unread and fail the parse.
    const MonthName* month() {
        spaces();
        const MonthName* best = nullptr;
        for (const MonthName& m : month_names())
            if (s_.substr(pos_, m.name.size()) == m.name && (!best || m.name.size() > best->name.size())) best = &m;
        if (best) pos_ += best->name.size();
        return best;
    }
    bool done() {
        spaces();
        return pos_ == s_.size();
    }

private:
    std::string_view s_;
    std::size_t pos_ = 0;
};

// What follows the month: the phase and the day, in either language.
bool read_day(Reader& r, model::WrittenMyanmarDate& d) {
    using namespace model;
    // Phase -1 stands for a day given without waxing or waning, as in "day 20".
    auto number = [&](int phase) {
        const std::optional<int> n = r.number(3);
        if (!n) return false;
        d.phase = phase;
        d.number = *n;
        return true;
    };
    // English.
    if (r.word("full moon")) return d.phase = kFullMoon, true;
    if (r.word("new moon")) return d.phase = kNewMoon, true;
    if (r.word("waxing")) return number(kWaxing);
    if (r.word("waning")) return number(kWaning);
    if (r.word("day")) return number(-1);
    // Burmese: လပြည့်နေ့, လကွယ်နေ့, လဆန်း ၅ ရက်, လဆုတ် ၃ ရက်, လ ၂၀ ရက်မြောက်နေ့.
    r.word("လ");
    // The syllable tried just before is optional. With no phase word after it a plain day number
    // must follow, so "လ ၂၀ ရက်မြောက်နေ့" gives phase -1 and number 20.
    bool ok;
    if (r.word("ပြည့်")) ok = (d.phase = kFullMoon, true);
    else if (r.word("ကွယ်")) ok = (d.phase = kNewMoon, true);
    else if (r.word("ဆန်း")) ok = number(kWaxing);
    else if (r.word("ဆုတ်")) ok = number(kWaning);
    else ok = number(-1);
    if (!ok) return false;
    // These closing words are optional, but are accepted in this order only.
    r.word("ရက်");
    r.word("မြောက်");
    r.word("နေ့");
    return true;
}

}  // namespace

// "ME 1385, Nayone waxing 5" is normalised to "me 1385 nayone waxing 5" and gives my 1385, mm 3,
// phase kWaxing and number 5.
std::optional<model::WrittenMyanmarDate> parse_myanmar_date(std::string_view text) {
    if (text.size() > 200) return std::nullopt;
    const std::string s = normalised(text);
    Reader r(s);
    if (!r.word("me")) {
        r.word("မြန်မာနှစ်");
        r.word("မြန်မာသက္ကရာဇ်");
    }
    model::WrittenMyanmarDate d;
    const std::optional<int> year = r.number(5);
    if (!year) return std::nullopt;
    d.my = *year;
    // The longer word is tried first because the shorter one begins it; the other way round, its
    // tail would stand where the month name is expected.
    r.word("ခုနှစ်") || r.word("ခု");
    const MonthName* month = r.month();
    if (!month) return std::nullopt;
    d.mm = month->mm;
    d.second = month->second;
    if (!read_day(r, d) || !r.done()) return std::nullopt;
    return d;
}

std::string written_month(Language lang, const model::WrittenMyanmarDate& d) {
    const CalendarMonth m = calendar_month_of(d.mm, d.second);
    return std::string(m.late ? images::late_lunar_month_name(lang, m.number) : images::lunar_month_name(lang, m.number));
}

std::string written_myanmar_date(Language lang, const model::WrittenMyanmarDate& d) {
    const CalendarMonth m = calendar_month_of(d.mm, d.second);
    return images::myanmar_date_words(lang, d.my, m.number, m.late, d.phase, d.number);
}

}  // namespace kl
