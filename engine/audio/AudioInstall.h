#pragma once

namespace platform {
class VirtualAudio;
}

// Choosing the audio backend. Call either before the first KSample exists.

// For the game's start-up: the sound card through OpenAL Soft, or the virtual device when no
// OpenAL device can be opened, so the game plays the same, silent, without a sound card.
// True when the sound card is used.
bool InstallAudioDevice();

// For headless runs and tests: the virtual device, whatever the machine has.
platform::VirtualAudio& InstallVirtualAudioDevice();
