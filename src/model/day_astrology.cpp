#include "model/day_astrology.h"

#include <cstddef>

namespace kl::model {

namespace {

// Tables by weekday, Saturday first.
constexpr int kWarameittunge[7] = {6, 12, 11, 10, 9, 8, 7};
constexpr int kYatpote[7] = {8, 1, 4, 6, 9, 8, 7};
// Fortnight days of thamaphyu (up to three) and days of the month of nagapor (up to five); 0 ends a row.
constexpr int kThamaphyu[7][3] = {{1, 0, 0}, {1, 2, 0}, {6, 0, 0}, {6, 0, 0}, {5, 0, 0}, {3, 4, 6}, {3, 7, 0}};
constexpr int kNagapor[7][5] = {{17, 26, 0, 0, 0}, {2, 19, 21, 0, 0}, {1, 2, 4, 12, 18}, {10, 0, 0, 0, 0},
                                {9, 18, 0, 0, 0},  {2, 0, 0, 0, 0},   {21, 0, 0, 0, 0}};
// Fortnight days by month 1..12 (index 0 unused).
constexpr int kYatyotema[13] = {0, 6, 4, 8, 6, 10, 8, 12, 10, 2, 12, 4, 2};
constexpr int kMahayatkyan[13] = {0, 5, 6, 6, 1, 1, 2, 2, 3, 3, 4, 4, 5};
constexpr int kShanyat[13] = {0, 8, 8, 2, 2, 9, 3, 3, 5, 1, 4, 7, 4};

// The month of the tables by month: First Waso reads as Waso, Late Tagu and Late Kason as
// Tagu and Kason.
constexpr int twelve_month(int mm) { return mm == 0 ? 4 : mm == kLateTagu ? 1 : mm == kLateKason ? 2 : mm; }

template <std::size_t N>
bool among(const int (&row)[N], int value) {
    for (int v : row)
        if (v != 0 && v == value) return true;
    return false;
}

}  // namespace

int sasana_year(int my, int mm, int md, int type) {
    if (type == 1 && (mm == kLateTagu || mm == kLateKason)) return my + 1183;
    if (type == 2 && (mm == 1 || (mm == 2 && md < 15))) return my + 1181;
    return my + 1182;
}

unsigned astro_days(const MyanmarDay& d) {
    const int wd = d.weekday_sat0 >= 0 && d.weekday_sat0 < 7 ? d.weekday_sat0 : 0;
    const int mf = d.fortnight_day;
    const int m12 = twelve_month(d.mm);
    unsigned bits = 0;
    auto mark = [&bits](AstroDay a, bool on) {
        if (on) bits |= astro_bit(a);
    };
    mark(AstroDay::thamanyo, d.thamanyo);
    mark(AstroDay::amyeittasote, d.amyeittasote);
    mark(AstroDay::warameittugyi, d.warameittugyi);
    mark(AstroDay::warameittunge, mf == kWarameittunge[wd]);
    mark(AstroDay::yatpote, mf == kYatpote[wd]);
    mark(AstroDay::thamaphyu, among(kThamaphyu[wd], mf));
    mark(AstroDay::nagapor, among(kNagapor[wd], d.md));
    if (m12 >= 1 && m12 <= 12) {
        mark(AstroDay::yatyotema, mf == kYatyotema[m12]);
        mark(AstroDay::mahayatkyan, mf == kMahayatkyan[m12]);
        mark(AstroDay::shanyat, mf == kShanyat[m12]);
    }
    return bits;
}

}  // namespace kl::model
