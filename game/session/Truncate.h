#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Float-to-integer conversion toward zero, as the game converts positions and spacings, but
// saturating: values read from a file may be huge, infinite or NaN, and a plain cast of those is
// undefined. NaN gives 0; values beyond the target range give its nearest end.
template <typename Int>
Int TruncateSaturated(double value)
{
    constexpr double low = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double high = static_cast<double>(std::numeric_limits<Int>::max());
    if (std::isnan(value)) {
        return 0;
    }
    if (value <= low) {
        return std::numeric_limits<Int>::min();
    }
    if (value >= high) {
        return std::numeric_limits<Int>::max();
    }
    return static_cast<Int>(value);
}

inline int32_t TruncateToInt32(double value)
{
    return TruncateSaturated<int32_t>(value);
}

inline int16_t TruncateToInt16(double value)
{
    return TruncateSaturated<int16_t>(value);
}
