#include "session/Heading.h"

#include <algorithm>
#include <cmath>

float HeadingFromDirection(float dx, float dy)
{
    float length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0f) {
        length = 1.0f;
    }
    // Rounding may put the cosine a hair outside -1..1 for very long vectors; acos would give NaN.
    const float cosine = std::clamp(dy / length, -1.0f, 1.0f);
    float angle = std::acos(cosine);
    if (!(dx > 0.0f)) {
        angle = 6.28f - angle;
    }
    return angle * 57.3248405456543f;
}
