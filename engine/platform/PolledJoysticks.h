#pragma once

#include <array>
#include <cstdint>

namespace platform {

// The joysticks of a system that is asked rather than telling (Windows' XInput and winmm), kept
// in the order of the system's own places and numbered as the game sees them: the n-th place that
// answers is joystick n, so pulling one out moves those after it down, as SDL numbers them. A place
// that answered is asked again at every poll, so a joystick pulled out goes at once; an empty place
// costs the system a search for hardware each time it is asked, so the empty places are asked only
// when the system says its devices changed, and otherwise once a second.
class PolledJoysticks {
public:
    static constexpr int MaxPlaces = 32;
    static constexpr uint64_t RescanMs = 1000;

    // The system's places are 0 .. places - 1 (at most MaxPlaces).
    explicit PolledJoysticks(int places);

    // answers(place): whether a joystick answers there now. The first poll asks every place.
    template <typename Answers>
    void Poll(uint64_t nowMs, bool devicesChanged, Answers answers)
    {
        const bool rescan = !scanned || devicesChanged || nowMs - lastScanMs >= RescanMs;
        for (int place = 0; place < places; ++place)
            if (plugged[place] || rescan)
                plugged[place] = answers(place);
        if (rescan) {
            scanned = true;
            lastScanMs = nowMs;
        }
    }

    int Count() const;
    // The place of joystick n, or -1 when fewer are plugged in.
    int PlaceOf(int n) const;
    bool IsPlugged(int place) const { return place >= 0 && place < places && plugged[place]; }

private:
    int places;
    std::array<bool, MaxPlaces> plugged{};
    bool scanned = false;
    uint64_t lastScanMs = 0;
};

}  // namespace platform
