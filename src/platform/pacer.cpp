#include "platform/pacer.h"

#include <SDL.h>

namespace kl::platform {

void FramePacer::wait() {
    const std::uint64_t freq = SDL_GetPerformanceFrequency();
    const std::uint64_t period = freq / 60;
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (next_ == 0) next_ = now;
    next_ += period;
    if (next_ > now) {
        SDL_Delay(static_cast<Uint32>((next_ - now) * 1000 / freq));
    } else if (now - next_ > period) {
        next_ = now;  // far behind (a stall, a suspended window): start afresh, do not rush
    }
}

}  // namespace kl::platform
