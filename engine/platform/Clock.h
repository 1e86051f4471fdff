#pragma once

#include <cstdint>

namespace platform {

// The millisecond clock behind KSystem::GetMilliseconds. Only differences and the raw value as a
// seed are used, so its origin is arbitrary and it may wrap.
class Clock {
public:
    virtual ~Clock() = default;
    virtual uint32_t Milliseconds() = 0;
};

}  // namespace platform
