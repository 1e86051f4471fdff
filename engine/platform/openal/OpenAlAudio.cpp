/*
 * Opens the default OpenAL device with one current context and creates voices that play through
 * it. Voices are refused until Open has succeeded. Since they make AL calls on the current context
 * even when destroyed, they should be gone before Close.
 */
#include "platform/openal/OpenAlAudio.h"

#include <AL/al.h>

#include <cmath>

#include "platform/openal/OpenAlSampleVoice.h"
#include "platform/openal/QuietAudioLibraries.h"
#include "platform/openal/OpenAlStreamVoice.h"

namespace platform {

OpenAlAudio::~OpenAlAudio()
{
    Close();
}

bool OpenAlAudio::DeviceAvailable()
{
    // Uses a device handle of its own, so an already open device is not touched.
    ALCdevice* probe = alcOpenDevice(nullptr);
    if (!probe) return false;
    alcCloseDevice(probe);
    return true;
}

bool OpenAlAudio::Open()
{
    // A repeated Open keeps the existing device and context.
    if (device) return true;
    QuietAudioLibraries();
    device = alcOpenDevice(nullptr);
    if (!device) return false;
    context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        // Close copes with a missing context, so it also undoes a half-finished Open.
        Close();
        return false;
    }
    return true;
}

void OpenAlAudio::Close()
{
    if (context) {
        // A context must not be current when destroyed, and the device can be closed only once its
        // contexts are gone.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        context = nullptr;
    }
    if (device) {
        alcCloseDevice(device);
        device = nullptr;
    }
}

std::unique_ptr<SampleVoice> OpenAlAudio::CreateSample(const PcmFormat& format, const uint8_t* pcm,
                                                       uint32_t size)
{
    if (!context || !IsPlayablePcm(format)) return nullptr;
    return OpenAlSampleVoice::Create(format, pcm, size - size % format.blockAlign);
}

std::unique_ptr<StreamVoice> OpenAlAudio::CreateStream(const PcmFormat& format)
{
    if (!context || !IsPlayablePcm(format) || format.bitsPerSample != 16) return nullptr;
    return OpenAlStreamVoice::Create(format);
}

int OpenAlFormat(const PcmFormat& format)
{
    if (format.channels == 1) return format.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return format.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

float OpenAlGain(int hundredthsOfDb)
{
    // Amplitude ratio: 0 gives 1.0, 600 (6 dB) about 0.5 and 2000 gives 0.1.
    return static_cast<float>(std::pow(10.0, -hundredthsOfDb / 2000.0));
}

}  // namespace platform
