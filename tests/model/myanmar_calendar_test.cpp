// The computed Myanmar calendar against the published method's expected values.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "model/myanmar_calendar.h"

namespace kl::model {
namespace {

// Every row of the method's vectors (the 1st and the 15th of every month 1900-2100).
TEST(MyanmarCalendar, AgreesWithEveryVector) {
    std::ifstream in(KL_VECTORS_FILE);
    ASSERT_TRUE(in) << KL_VECTORS_FILE;
    std::string line;
    std::getline(in, line);  // header
    int rows = 0;
    while (std::getline(in, line)) {
        std::istringstream row(line);
        int y, m, d, wd, my, myt, mm, md, mp, mml, yatyaza, pyathada, nagahle;
        row >> y >> m >> d >> wd >> my >> myt >> mm >> md >> mp >> mml >> yatyaza >> pyathada >> nagahle;
        ASSERT_TRUE(row) << line;
        const int jdn = julian_day(y, m, d);
        const MyanmarDay day = myanmar_day(jdn);
        const std::string got = std::to_string(day.weekday_sat0) + " " + std::to_string(day.my) + " " +
                                std::to_string(day.year_type) + " " + std::to_string(day.mm) + " " +
                                std::to_string(day.md) + " " + std::to_string(day.phase) + " " +
                                std::to_string(day.mml) + " " + std::to_string(day.yatyaza) + " " +
                                std::to_string(day.pyathada) + " " + std::to_string(day.nagahle);
        const std::string want = std::to_string(wd) + " " + std::to_string(my) + " " + std::to_string(myt) + " " +
                                 std::to_string(mm) + " " + std::to_string(md) + " " + std::to_string(mp) + " " +
                                 std::to_string(mml) + " " + std::to_string(yatyaza) + " " +
                                 std::to_string(pyathada) + " " + std::to_string(nagahle);
        EXPECT_EQ(got, want) << y << "-" << m << "-" << d;
        ++rows;
    }
    EXPECT_EQ(rows, 201 * 24);  // the whole file was read
}

}  // namespace
}  // namespace kl::model
