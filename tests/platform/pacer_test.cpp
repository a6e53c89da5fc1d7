// The update clock: input is handled at once, and still no more than one update runs in each
// 1/60 s, so that slides and swipes counted in updates keep their pace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <vector>

#include "platform/pacer.h"

namespace kl::test {
namespace {

constexpr std::uint64_t kPeriod = 1000;  // ticks per 1/60 s

// Runs the loop as the window does over simulated time: an update, then sleep until the
// next one may run and input is waiting, or until it is due. Every input that arrived by an
// update is handled by it. Returns the update times.
std::vector<std::uint64_t> run(const std::vector<std::uint64_t>& inputs, std::uint64_t until,
                               std::uint64_t stall_at = 0, std::uint64_t stall = 0) {
    platform::FramePacer pacer(60 * kPeriod);
    std::vector<std::uint64_t> updates;
    std::size_t pending = 0;  // first input not yet handled
    for (std::uint64_t t = 0; t < until;) {
        updates.push_back(t);
        while (pending < inputs.size() && inputs[pending] <= t) ++pending;
        if (stall_at != 0 && t >= stall_at && t < stall_at + kPeriod) t += stall;  // a slow frame
        const platform::FramePacer::Window w = pacer.next(t);
        std::uint64_t wake = w.latest;
        if (pending < inputs.size() && inputs[pending] < w.latest) wake = std::max(inputs[pending], w.earliest);
        t = std::max(wake, t);
    }
    return updates;
}

TEST(FramePacer, IdleUpdatesKeepSixtyASecond) {
    const std::vector<std::uint64_t> u = run({}, 60 * kPeriod);
    ASSERT_EQ(u.size(), 60u);
    for (std::size_t i = 1; i < u.size(); ++i) EXPECT_EQ(u[i] - u[i - 1], kPeriod);
}

TEST(FramePacer, InputRunsTheUpdateAtOnce) {
    // A key in the middle of an interval, and one just after an update.
    const std::vector<std::uint64_t> u = run({10 * kPeriod + 400, 20 * kPeriod + 1}, 30 * kPeriod);
    EXPECT_NE(std::find(u.begin(), u.end(), 10 * kPeriod + 400), u.end());
    EXPECT_NE(std::find(u.begin(), u.end(), 20 * kPeriod + 1), u.end());
}

TEST(FramePacer, ABurstOfInputStillGetsOneUpdateEachInterval) {
    // A drag: pointer motion ten times in each interval, for a second.
    std::vector<std::uint64_t> inputs;
    for (std::uint64_t t = 50; t < 60 * kPeriod; t += kPeriod / 10) inputs.push_back(t);
    const std::vector<std::uint64_t> u = run(inputs, 60 * kPeriod);
    EXPECT_LE(u.size(), 61u);
    for (std::size_t i = 1; i < u.size(); ++i) {
        // The first update ends an interval of its own; after it, never ahead of the grid.
        EXPECT_GE(u[i], (i - 1) * kPeriod) << "update " << i << " ran ahead of the grid";
        EXPECT_LE(u[i] - u[i - 1], kPeriod) << "input waited longer than an interval";
    }
}

TEST(FramePacer, AStallIsNotMadeUpWithABurst) {
    // One frame takes five intervals: the updates go on at the normal pace after it.
    const std::vector<std::uint64_t> u = run({}, 30 * kPeriod, 10 * kPeriod, 5 * kPeriod);
    for (std::size_t i = 1; i < u.size(); ++i) EXPECT_GE(u[i] - u[i - 1], kPeriod);
}

}  // namespace
}  // namespace kl::test

namespace kl::test {
namespace {

// An idle window sleeps until just after local midnight, never longer than its cap.
TEST(IdleSleep, LastsUntilJustAfterTheNextDate) {
    auto local = [](int hour, int min, int sec) {
        std::tm t{};
        t.tm_year = 2026 - 1900;
        t.tm_mon = 0;  // January: no change of summer time that night anywhere
        t.tm_mday = 14;
        t.tm_hour = hour;
        t.tm_min = min;
        t.tm_sec = sec;
        t.tm_isdst = -1;
        return std::mktime(&t);
    };
    const std::uint32_t day = 24u * 3600 * 1000, cap = 10 * 60 * 1000;
    const struct {
        int hour, min, sec;
        std::uint32_t cap, ms;
    } cases[] = {
        {23, 59, 59, day, 1000 + 250},
        {12, 0, 0, day, day / 2 + 250},
        {0, 0, 0, day + 1000, day + 250},
        {23, 55, 0, cap, 5 * 60 * 1000 + 250},
        {12, 0, 0, cap, cap},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::ms_to_next_date(local(c.hour, c.min, c.sec), c.cap), c.ms) << c.hour << ":" << c.min << ":" << c.sec;
}

}  // namespace
}  // namespace kl::test
