// Fixed 60 Hz pacing by sleeping, never by spinning.
#pragma once

#include <cstdint>

namespace kl::platform {

class FramePacer {
public:
    void wait();

private:
    std::uint64_t next_ = 0;
};

}  // namespace kl::platform
