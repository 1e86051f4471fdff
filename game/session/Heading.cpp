#include "session/Heading.h"

#include <algorithm>
#include <cmath>

double HeadingFromDirection(double dx, double dy)
{
    double length = std::hypot(dx, dy);
    if (length == 0.0) {
        length = 1.0;
    }
    // Rounding may put the cosine a hair outside -1..1; acos would give NaN there.
    const double cosine = std::clamp(dy / length, -1.0, 1.0);
    double angle = std::acos(cosine);
    if (!(dx > 0.0)) {
        angle = 6.28 - angle;
    }
    return angle * 57.3248405456543;
}
