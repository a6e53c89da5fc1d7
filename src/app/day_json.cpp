/*
 * Builds one day's JSON by appending straight to a string. The label and observance arrays are put
 * together first, in the requested language; then the main object is written in a fixed key order
 * with English names, and the two arrays are appended last. Nested objects write into the same
 * string as the object around them, so each must be closed before the outer one gets its next key.
 * Without lunar data the same top-level keys still appear, as null.
 */
#include "app/day_json.h"

#include <cstdio>

#include "images/catalogue.h"
#include "images/fact_texts.h"
#include "images/texts.h"
#include "model/calendar_model.h"
#include "model/day_astrology.h"
#include "model/labels.h"

namespace kl {

namespace {

// The names are the English column of the text tables.
constexpr Language kNames = Language::en;

void quoted(std::string& out, std::string_view s) {
    out += '"';
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    out += '"';
}

// Writes "key": before each value, with the commas between.
class Object {
public:
    explicit Object(std::string& out) : out_(out) { out_ += '{'; }
    // Returns the output string so that the caller appends the value right after the colon.
    // Exactly one value must follow before the next key, and close() has to be called by hand, as
    // no destructor writes the brace.
    std::string& key(std::string_view k) {
        if (!first_) out_ += ',';
        first_ = false;
        quoted(out_, k);
        out_ += ':';
        return out_;
    }
    void text(std::string_view k, std::string_view v) { quoted(key(k), v); }
    void text_or_null(std::string_view k, std::string_view v) {
        if (v.empty()) key(k) += "null";
        else text(k, v);
    }
    void number(std::string_view k, int v) { key(k) += std::to_string(v); }
    // Zero stands for "not known" here, so use number() where 0 is a real value.
    void number_or_null(std::string_view k, int v) { key(k) += v ? std::to_string(v) : "null"; }
    void boolean(std::string_view k, bool v) { key(k) += v ? "true" : "false"; }
    void null(std::string_view k) { key(k) += "null"; }
    void close() { out_ += '}'; }

private:
    std::string& out_;
    bool first_ = true;
};

// Frames below 15 are waxing, 15 is the full moon, 16 to 29 are waning and anything from 30 is the
// new moon.
const char* phase_name(int frame) {
    return frame < 15 ? "waxing" : frame == 15 ? "full moon" : frame < 30 ? "waning" : "new moon";
}

// The naga's head, from the marker or from the computed calendar's count.
const char* naga_name(const model::DaySummary& d) {
    constexpr const char* names[] = {"east", "west", "south", "north"};  // as the marker strip orders them
    // A marker of 0 means there is none, and then the computed count decides. A negative heading
    // gives a null pointer, which day_json turns into a JSON null.
    const int h = d.marker != 0 ? model::marker_heading(d.marker) : model::marker_heading_of_naga(d.nagahle);
    return h >= 0 ? names[h] : nullptr;
}

// 0 ordinary, 1 yatyaza, 2 pyathada, 3 yatyaza and afternoon pyathada; -1 when not known.
int day_kind(const model::DaySummary& d) {
    if (d.marker != 0) return images::marker_day_kind_index(d.marker);
    // The computed kind counts only when nagahle is not negative; otherwise the kind is unknown,
    // which is not the same as ordinary (0).
    return d.nagahle >= 0 ? d.day_kind : -1;
}

}  // namespace

std::string iso_date(const Date& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

std::string day_json(Language lang, const model::DaySummary& d) {
    // The texts first, in the language asked for.
    std::string labels = "[";
    for (int i = 0; i < d.code_count; ++i) {
        const int code = d.codes[static_cast<std::size_t>(i)];
        if (i) labels += ',';
        // This object appends into `labels` itself, so the comma above must already be in place
        // when its opening brace is written.
        Object label(labels);
        label.text("text", images::label_text(lang, code));
        label.boolean("public_holiday", model::is_public_holiday(code, d.date.year));
        label.close();
    }
    labels += ']';
    std::string observances = "[";
    for (int i = 0; i < d.observances.count; ++i) {
        if (i) observances += ',';
        quoted(observances, images::observance_text(lang, d.observances.items[static_cast<std::size_t>(i)]));
    }
    observances += ']';

    std::string out;
    Object o(out);
    o.text("date", iso_date(d.date));
    o.text("weekday", images::weekday_full_name(kNames, d.weekday));
    if (d.has_lunar) {
        Object m(o.key("myanmar"));
        m.number("year", d.me_year);
        m.text("month", d.late ? images::late_lunar_month_name(kNames, d.lunar_month) : images::lunar_month_name(kNames, d.lunar_month));
        m.text("phase", phase_name(d.lunar_frame));
        const int f = d.lunar_frame;
        // The new moon's place in its fortnight depends on the month's length: 29 days give 14, 30
        // days give 15. An unknown length (0) yields 0, which is then written as null.
        const int fortnight = f == 30 ? (d.month_length ? d.month_length - 15 : 0) : images::lunar_day_number(f);
        m.number_or_null("fortnight_day", fortnight);
        m.number_or_null("day", d.md);
        m.number_or_null("month_length", d.month_length);
        m.close();
        o.number("sasana_year", model::sasana_year(d));
        o.text("year_name", images::year_name_word(kNames, model::year_name(d.me_year)));
        o.text("mahabote", images::mahabote_word(kNames, model::mahabote(d.me_year, model::weekday_sat0(d))));
        o.text("nakhat", images::nakhat_word(kNames, model::nakhat(d.me_year)));
        if (d.sabbath == model::kSabbath) o.text("sabbath", "sabbath");
        else if (d.sabbath == model::kSabbathEve) o.text("sabbath", "sabbath eve");
        else o.null("sabbath");
        const int kind = day_kind(d);
        if (kind < 0) {
            o.null("yatyaza");
            o.null("pyathada");
        } else {
            o.boolean("yatyaza", kind == 1 || kind == 3);
            // Null here also covers a known day without pyathada; yatyaza tells the two apart,
            // being a boolean when the kind is known and null when it is not.
            o.text_or_null("pyathada", kind == 2 ? "pyathada" : kind == 3 ? "afternoon pyathada" : "");
        }
        const char* naga = naga_name(d);
        o.text_or_null("naga", naga ? naga : "");
    } else {
        // This list must match the keys written in the branch above; a key added there needs its
        // name here, or days without lunar data would lack it.
        for (const char* k : {"myanmar", "sasana_year", "year_name", "mahabote", "nakhat", "sabbath", "yatyaza",
                              "pyathada", "naga"})
            o.null(k);
    }
    // The flags are a bit set, one bit per astro day. A known day with no bit set gives an empty
    // array, while null means the flags are not known.
    if (d.has_astro) {
        std::string& a = o.key("astro");
        a += '[';
        bool first = true;
        for (int i = 0; i < model::kAstroDays; ++i) {
            const auto day = static_cast<model::AstroDay>(i);
            if (!(d.astro & model::astro_bit(day))) continue;
            if (!first) a += ',';
            first = false;
            quoted(a, images::astro_day_word(kNames, day));
        }
        a += ']';
    } else {
        o.null("astro");
    }
    o.key("labels") += labels;
    o.key("observances") += observances;
    o.close();
    return out;
}

}  // namespace kl
