#include "images/catalogue.h"

#include <array>
#include <cstring>

#include "app/version.h"

namespace kl::images {
namespace {

constexpr std::array<const StripInfo*, 26> kStrips{
    &CF,       &CC,        &ED,         &MD,       &MH,          &MG,         &obj_EYear,
    &obj_EMonth, &MM_YearText, &obj_M_MYear, &obj_M_MMonth, &obj_Day,  &Header,     &Btn_Main_good,
    &Go_to_today, &FB,      &Legend,     &Control,  &Main_Menu,   &menuBar,    &menuText,
    &Main_Color, &col_select, &OK_color, &Choice_Color, &C_check};

constexpr std::array<std::string_view, 13> kMonths{
    "", "January", "February", "March", "April", "May", "June", "July", "August",
    "September", "October", "November", "December"};

constexpr std::array<std::string_view, 8> kWeekdays{"", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

constexpr std::array<std::string_view, 15> kLunarMonths{
    "", "Tagu", "Kason", "Nayon", "Waso", "Wagaung", "Tawthalin", "Thadingyut", "Tazaungmon",
    "Nadaw", "Pyatho", "Tabodwe", "Tabaung", "First Waso", "Second Waso"};

constexpr std::array<std::string_view, 70> kLabels{
    "",
    "Full Moon of Tabaung",
    "Full Moon of Kason (Buddha Day)",
    "Full Moon of Waso (Lent begins)",
    "Full Moon of Second Waso (Lent begins)",
    "Full Moon of Thadingyut (Lent ends)",
    "Full Moon of Tazaungmon",
    "Independence Day",
    "Union Day",
    "Peasants' Day",
    "Armed Forces Day",
    "Thingyan holiday",
    "Thingyan Akyo",
    "Thingyan Akya",
    "Thingyan Akyat",
    "Thingyan Atat",
    "Myanmar New Year",
    "Labour Day",
    "Martyrs' Day",
    "Christmas Day",
    "Karen New Year",
    "National Day",
    "Deepavali",
    "Full Moon of First Waso",
    "Full Moon of Tagu",
    "Full Moon of Nayon",
    "Full Moon of Wagaung",
    "Full Moon of Tawthalin",
    "Full Moon of Nadaw",
    "Full Moon of Pyatho",
    "Full Moon of Tabodwe",
    "",
    "General Aung San's Birthday",
    "World Red Cross Day",
    "International Firefighters' Day",
    "World Teachers' Day",
    "Chinese New Year",
    "New Year",
    "World Cancer Day",
    "Valentine's Day",
    "International Women's Day",
    "International Day of Forests",
    "World Water Day",
    "April Fools' Day",
    "World Health Day",
    "World Book Day",
    "Safety and Health at Work Day",
    "World Press Freedom Day",
    "Mother's Day",
    "Father's Day",
    "International Day of Families",
    "World Environment Day",
    "World Oceans Day",
    "Day Against Child Labour",
    "World Blood Donor Day",
    "World Population Day",
    "International Youth Day",
    "International Day of Democracy",
    "International Day of Peace",
    "World Tourism Day",
    "World Food Day",
    "United Nations Day",
    "Halloween",
    "International Men's Day",
    "World AIDS Day",
    "International Volunteer Day",
    "Human Rights Day",
    "International Mountain Day",
    "Christmas Eve",
    "Year-end observance",
};

// Strips with blank frames among their numbered ones; the others show every frame but a
// blank frame 0.
struct BlankFrames {
    const StripInfo* strip;
    bool (*shows)(int frame);
};
constexpr std::array<BlankFrames, 4> kBlankFrames{{
    {&obj_EYear, [](int f) { return f >= 97 && f <= 106; }},
    {&obj_M_MYear, [](int f) { return f >= 97 && f <= 107; }},
    {&MH, [](int f) { return !label_text(f).empty(); }},
    {&obj_M_MMonth, [](int f) { return !lunar_caption(f).empty(); }},
}};

}  // namespace

std::span<const StripInfo* const> all_strips() { return kStrips; }

bool frame_shows(const StripInfo& strip, int frame) {
    if (frame < 0 || frame >= strip.frames || (frame == 0 && strip.frame0_blank)) return false;
    for (const BlankFrames& b : kBlankFrames)
        if (b.strip == &strip) return b.shows(frame);
    return true;
}

std::string_view month_name(int month) {
    return month >= 1 && month <= 12 ? kMonths[month] : std::string_view{};
}

std::string_view weekday_name(int weekday) {
    return weekday >= 1 && weekday <= 7 ? kWeekdays[weekday] : std::string_view{};
}

std::string_view lunar_month_name(int number) {
    return number >= 1 && number <= 14 ? kLunarMonths[number] : std::string_view{};
}

std::string_view lunar_caption(int frame) {
    switch (frame) {
        case 1: return "Nadaw–Pyatho";
        case 2: return "Pyatho–Tabodwe";
        case 3: return "Tabodwe–Tabaung";
        case 4: return "Tabaung–Tagu";
        case 5: return "Tagu–Kason";
        case 6: return "Kason–Nayon";
        case 7: return "Nayon–Waso";
        case 8: return "Waso–Wagaung";
        case 9: return "Wagaung–Tawthalin";
        case 10: return "Tawthalin–Thadingyut";
        case 11: return "Thadingyut–Tazaungmon";
        case 12: return "Tazaungmon–Nadaw";
        case 13: return "Nayon–First Waso";
        case 14: return "First Waso–Second Waso";
        case 15: return "Second Waso–Wagaung";
        case 27: return "Tawthalin–Thadingyut–Tazaungmon";
        default: return {};
    }
}

std::string_view label_text(int code) {
    return code >= 1 && code < static_cast<int>(kLabels.size()) ? kLabels[code] : std::string_view{};
}

std::string_view marker_direction(int frame) {
    if (frame >= 1 && frame <= 4) return "East";
    if (frame >= 5 && frame <= 8) return "West";
    if (frame >= 9 && frame <= 11) return "South";
    if (frame >= 12 && frame <= 15) return "North";
    return {};
}

int marker_day_kind_index(int frame) {
    if (frame >= 1 && frame <= 4) return frame - 1;
    if (frame >= 5 && frame <= 8) return frame - 5;
    if (frame >= 9 && frame <= 11) return frame - 9;
    if (frame >= 12 && frame <= 15) return frame - 12;
    return 0;
}

std::string_view marker_day_kind(int frame) {
    if (frame < 1 || frame > 15) return {};
    constexpr std::array<std::string_view, 4> kinds{"", "Yatyaza", "Pyathada", "Yatyaza, afternoon Pyathada"};
    return kinds[marker_day_kind_index(frame)];
}

std::string_view app_title() { return KL_APP_NAME " " KL_VERSION; }

int lunar_day_number(int frame) {
    if (frame >= 1 && frame <= 15) return frame;
    if (frame >= 16 && frame <= 29) return frame - 15;
    return 0;
}

std::string_view burmese_digits(int n, char* buf, std::size_t size) {
    // Myanmar digits U+1040..U+1049 are three bytes each in UTF-8: E1 81 80..89.
    char tmp[16];
    int len = 0;
    if (n <= 0) n = 0;
    do {
        tmp[len++] = static_cast<char>(n % 10);
        n /= 10;
    } while (n > 0 && len < 15);
    std::size_t need = static_cast<std::size_t>(len) * 3;
    if (need > size) return {};
    for (int i = 0; i < len; ++i) {
        buf[i * 3] = static_cast<char>(0xE1);
        buf[i * 3 + 1] = static_cast<char>(0x81);
        buf[i * 3 + 2] = static_cast<char>(0x80 + tmp[len - 1 - i]);
    }
    return {buf, need};
}

}  // namespace kl::images
