/*
 * Brings up COM, the XAudio2 engine and its mastering voice, and makes the sample and stream
 * voices that play through them. Open has to succeed first, as both Create methods return null
 * without an engine. The two free functions at the end translate layout and attenuation into
 * XAudio2's terms.
 */
#include "platform/win32/XAudio2Audio.h"

#include <mmdeviceapi.h>

#include <cmath>

#include "platform/win32/XAudio2SampleVoice.h"
#include "platform/win32/XAudio2StreamVoice.h"

namespace platform::win32 {

XAudio2Audio::~XAudio2Audio()
{
    Close();
}

bool XAudio2Audio::HasOutputDevice()
{
    IMMDeviceEnumerator* devices = nullptr;
    if (FAILED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL, __uuidof(IMMDeviceEnumerator),
                                reinterpret_cast<void**>(&devices))))
        return false;
    IMMDevice* output = nullptr;
    const bool found = SUCCEEDED(devices->GetDefaultAudioEndpoint(eRender, eConsole, &output)) && output;
    if (output)
        output->Release();
    devices->Release();
    return found;
}

bool XAudio2Audio::Open()
{
    if (engine)
        return true;
    // The main thread's apartment; a thread that already has one keeps it.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // S_FALSE, for a thread already in such an apartment, also counts and needs its own
    // CoUninitialize; another threading model fails and leaves nothing to undo.
    comStarted = SUCCEEDED(com);
    if (!HasOutputDevice() || FAILED(XAudio2Create(&engine, 0, XAUDIO2_DEFAULT_PROCESSOR)) ||
        FAILED(engine->CreateMasteringVoice(&master))) {
        // Undoes whatever part was reached, including COM; Close skips what is still null.
        Close();
        return false;
    }
    return true;
}

void XAudio2Audio::Close()
{
    // Teardown runs backwards: the mastering voice belongs to the engine, and both go before COM.
    if (master) {
        master->DestroyVoice();
        master = nullptr;
    }
    if (engine) {
        engine->Release();
        engine = nullptr;
    }
    if (comStarted)
        CoUninitialize();
    comStarted = false;
}

std::unique_ptr<SampleVoice> XAudio2Audio::CreateSample(const PcmFormat& format, const uint8_t* pcm, uint32_t size)
{
    if (!engine || !IsPlayablePcm(format))
        return nullptr;
    // Only whole frames are passed on: with 4-byte frames, 1003 bytes become 1000.
    return XAudio2SampleVoice::Create(*engine, format, pcm, size - size % format.blockAlign);
}

std::unique_ptr<StreamVoice> XAudio2Audio::CreateStream(const PcmFormat& format)
{
    if (!engine || !IsPlayablePcm(format) || format.bitsPerSample != 16)
        return nullptr;
    return XAudio2StreamVoice::Create(*engine, format);
}

WAVEFORMATEX WaveFormatOf(const PcmFormat& format)
{
    WAVEFORMATEX wave{};
    wave.wFormatTag = WAVE_FORMAT_PCM;
    wave.nChannels = format.channels;
    wave.nSamplesPerSec = format.samplesPerSecond;
    wave.nAvgBytesPerSec = format.bytesPerSecond;
    wave.nBlockAlign = format.blockAlign;
    wave.wBitsPerSample = format.bitsPerSample;
    return wave;
}

float VolumeOf(int hundredthsOfDb)
{
    // An amplitude factor of ten is 20 dB, or 2000 hundredths: 0 gives 1.0, 600 gives about 0.5.
    return static_cast<float>(std::pow(10.0, -hundredthsOfDb / 2000.0));
}

}  // namespace platform::win32
