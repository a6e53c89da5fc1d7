#include "platform/pacer.h"

#include <SDL.h>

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

}  // namespace kl::platform
