// The update clock: one update in every 1/60 s interval of a fixed grid, so that what counts
// updates (menu slides, swipes) keeps its pace. With nothing to do, an interval's update runs
// at its end; input that arrives in an interval whose update has not run yet runs it at once,
// so that the input is drawn without waiting for the tick. Sleeps, never spins.
#pragma once

#include <cstdint>
#include <ctime>

union SDL_Event;

namespace kl::platform {

class FramePacer {
public:
    // `ticks_per_second` of the clock that `next` is given; 0: SDL's performance counter.
    explicit FramePacer(std::uint64_t ticks_per_second = 0);

    struct Window {
        std::uint64_t earliest;  // the next update may run from here on, when input waits
        std::uint64_t latest;    // and runs here when none comes
    };
    // Called after each update, at `now`.
    Window next(std::uint64_t now);

    // Sleeps until the next update, whatever comes meanwhile (the headless twin).
    void wait();
    // Sleeps until the next update or, once it may run, until input arrives (the window);
    // true when it took that input's event out of the queue into `woke`.
    bool wait_for_input(SDL_Event& woke);
    // An idle window: sleeps, blocked, until input arrives or `max_ms` pass; true with the
    // event in `woke` as above. The next update then starts a fresh interval.
    bool sleep_for_input(SDL_Event& woke, std::uint32_t max_ms);

private:
    std::uint64_t per_second_;
    std::uint64_t period_;
    std::uint64_t end_ = 0;  // end of the interval of the update that ran last
};

// Milliseconds from `now` to just after the local date next changes (local midnight, which
// a change of summer time moves), and never more than `cap`: a machine that slept, or a
// changed time zone, shows the new date within that.
std::uint32_t ms_to_next_date(std::time_t now, std::uint32_t cap);

}  // namespace kl::platform
