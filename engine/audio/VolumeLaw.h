#pragma once

// How a sound's own volume and the global music or effects volume become a device attenuation.

// Attenuation in hundredths of a decibel for each effective volume 0..99. Even 99, the loudest,
// is 2 dB below full level; 0 is silent.
extern const int VolumeAttenuation[100];

// globalPercent × ownPercent / 100, truncated and clamped to 0..99.
int VolumeIndex(int globalPercent, int ownPercent);

// The attenuation for a pair of volumes, in hundredths of a decibel.
int VolumeAttenuationFor(int globalPercent, int ownPercent);
