#pragma once

#include <atomic>

namespace platform {
class AudioDevice;
}

// The process-wide sound state. One assignment of a fresh value resets it (with no KSample alive).
struct SoundGlobals {
    // The device the live sound objects share; null while none is open.
    platform::AudioDevice* SoundDevice = nullptr;
    // Live sound objects that hold the device.
    int SoundObjectCount = 0;
    // Global volumes in percent: music for streams, effects for samples. The streaming thread
    // reads MusicVolume while the main thread may change it: use MusicVolumeNow and SetMusicVolume.
    int MusicVolume = 100;
    int EffectsVolume = 100;
};

extern SoundGlobals soundGlobals;

// The music volume as the streaming thread may read it while the main thread changes it.
inline int MusicVolumeNow()
{
    return std::atomic_ref<int>(soundGlobals.MusicVolume).load(std::memory_order_relaxed);
}

inline void SetMusicVolume(int percent)
{
    std::atomic_ref<int>(soundGlobals.MusicVolume).store(percent, std::memory_order_relaxed);
}
