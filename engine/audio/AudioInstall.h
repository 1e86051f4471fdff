#pragma once

namespace platform {
class VirtualAudio;
}

// Choosing the audio backend. Call either before the first KSample exists.

// For the game's start-up: the sound card (OpenAL Soft on Linux, XAudio2 on Windows), or, whenever
// no device can be opened, the virtual device, so that the game plays the same, silent, without a
// sound card.
// The choice is made each time the first sound object opens the device.
void InstallAudioDevice();

// For headless runs and tests: the virtual device, whatever the machine has.
platform::VirtualAudio& InstallVirtualAudioDevice();
