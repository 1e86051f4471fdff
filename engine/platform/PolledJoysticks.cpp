/*
 * Counts and numbers the plugged joysticks from the flags that Poll keeps.
 */
#include "platform/PolledJoysticks.h"

#include <algorithm>

namespace platform {

PolledJoysticks::PolledJoysticks(int places) : places(std::clamp(places, 0, MaxPlaces)) {}

int PolledJoysticks::Count() const
{
    return static_cast<int>(std::count(plugged.begin(), plugged.begin() + places, true));
}

int PolledJoysticks::PlaceOf(int n) const
{
    // n drops only at plugged places: with places 0 and 2 plugged, joystick 1 is at place 2.
    for (int place = 0; place < places && n >= 0; ++place)
        if (plugged[place] && n-- == 0)
            return place;
    return -1;
}

}  // namespace platform
