#include "platform/pacer.h"

#include <SDL.h>

#include <algorithm>

namespace kl::platform {
namespace {

Uint32 ms_up(std::uint64_t ticks, std::uint64_t per_second) {
    return static_cast<Uint32>((ticks * 1000 + per_second - 1) / per_second);
}

}  // namespace

FramePacer::FramePacer(std::uint64_t ticks_per_second)
    : per_second_(ticks_per_second != 0 ? ticks_per_second : SDL_GetPerformanceFrequency()), period_(per_second_ / 60) {}

FramePacer::Window FramePacer::next(std::uint64_t now) {
    // The first update ends its interval; far behind (a stall, a suspended window), the grid
    // starts afresh rather than rushing through the missed updates.
    if (end_ == 0 || now > end_ + period_) end_ = now;
    const std::uint64_t start = end_;
    end_ += period_;
    return {start, end_};
}

void FramePacer::wait() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const Window w = next(now);
    if (w.latest > now) SDL_Delay(static_cast<Uint32>((w.latest - now) * 1000 / per_second_));
}

bool FramePacer::wait_for_input(SDL_Event& woke) {
    std::uint64_t now = SDL_GetPerformanceCounter();
    const Window w = next(now);
    // Before the interval opens, input waits its turn: one update per interval.
    while (now < w.earliest) {
        SDL_Delay(ms_up(w.earliest - now, per_second_));
        now = SDL_GetPerformanceCounter();
    }
    if (w.latest <= now) return false;
    const auto ms = static_cast<int>((w.latest - now) * 1000 / per_second_);
    // Waiting without taking the event wakes on any traffic and can leave the input itself
    // behind for the next tick; taking it does not.
    return ms > 0 && SDL_WaitEventTimeout(&woke, ms) == 1;
}

bool FramePacer::sleep_for_input(SDL_Event& woke, std::uint32_t max_ms) {
    end_ = 0;
    const int ms = static_cast<int>(std::min<std::uint32_t>(max_ms, 0x7FFFFFFF));
    return SDL_WaitEventTimeout(&woke, std::max(ms, 1)) == 1;
}

std::uint32_t ms_to_next_date(std::time_t now, std::uint32_t cap) {
    std::tm t{};
    if (localtime_r(&now, &t) == nullptr) return cap;
    t.tm_mday += 1;
    t.tm_hour = t.tm_min = t.tm_sec = 0;
    t.tm_isdst = -1;
    const std::time_t next = std::mktime(&t);
    if (next == static_cast<std::time_t>(-1) || next <= now) return cap;
    // A little past it, so that the date read on waking is the new one.
    const double ms = std::difftime(next, now) * 1000.0 + 250;
    return ms >= cap ? cap : static_cast<std::uint32_t>(ms);
}

}  // namespace kl::platform
