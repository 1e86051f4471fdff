/*
 * Builds 16-bit PCM descriptions and tells which descriptions can be played. Pcm16Format does not
 * check its arguments: three channels yield a format that IsPlayablePcm refuses.
 */
#include "platform/AudioDevice.h"

namespace platform {

PcmFormat Pcm16Format(int channels, int samplesPerSecond)
{
    PcmFormat format;
    format.formatTag = PcmFormatTag;
    format.channels = static_cast<uint16_t>(channels);
    format.samplesPerSecond = static_cast<uint32_t>(samplesPerSecond);
    format.bitsPerSample = 16;
    format.blockAlign = static_cast<uint16_t>(channels * 2);
    format.bytesPerSecond = static_cast<uint32_t>(channels) * static_cast<uint32_t>(samplesPerSecond) * 2;
    return format;
}

bool IsPlayablePcm(const PcmFormat& format)
{
    if (format.formatTag != PcmFormatTag) return false;
    if (format.channels != 1 && format.channels != 2) return false;
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16) return false;
    if (format.samplesPerSecond < 1000 || format.samplesPerSecond > 192000) return false;
    if (format.blockAlign != format.channels * format.bitsPerSample / 8) return false;
    // The limits above keep this product at 192000 * 4 or less, so it cannot overflow; 16-bit
    // stereo at 44100 needs exactly 176400.
    return format.bytesPerSecond == format.samplesPerSecond * format.blockAlign;
}

}  // namespace platform
