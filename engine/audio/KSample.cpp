/*
 * Gives a sound object its share of the audio device and runs its sample mode. Load turns a wave
 * or Ogg file into PCM and has the device make a sample voice from it, which Play, Stop and the
 * volume calls then drive. The same calls also serve a stream voice when the object holds one. The
 * object count in soundGlobals decides when the shared device opens and closes.
 */
#include "audio/KSample.h"

#include <cstring>
#include <vector>

#include "audio/FileBytes.h"
#include "audio/OggFileDecoder.h"
#include "audio/SoundGlobals.h"
#include "audio/VolumeLaw.h"
#include "audio/WaveFile.h"
#include "platform/Platform.h"

// The first object opens the device; only objects that got it count, so a failed open never
// lets a later destructor close a device that others still use.
KSample::KSample()
{
    if (soundGlobals.SoundObjectCount > 0) {
        device = soundGlobals.SoundDevice;
        ++soundGlobals.SoundObjectCount;
        return;
    }
    platform::AudioDevice* installed = platform::Current().audio;
    if (installed && installed->Open()) {
        device = installed;
        soundGlobals.SoundDevice = installed;
        soundGlobals.SoundObjectCount = 1;
    }
}

KSample::~KSample()
{
    // The streaming thread uses the stream and the decoder, so it is joined before either is
    // released, and both voices go before the device can close.
    StopThread();
    ReleaseSound();
    // An object that never got the device was not counted, so it must not lower the count.
    if (!device) return;
    if (--soundGlobals.SoundObjectCount <= 0) {
        device->Close();
        soundGlobals.SoundDevice = nullptr;
        soundGlobals.SoundObjectCount = 0;
    }
}

void KSample::ReleaseSound()
{
    sample.reset();
    stream.reset();
    decoder.Close();
}

bool KSample::Load(const char* path, int volumePercent, bool loopPlayback)
{
    StopThread();
    isMusic = false;
    ReleaseSound();
    loop = loopPlayback;
    volume = volumePercent;
    // StopThread clears this flag, so it is set only after that call; IsPlaying answers false
    // while it is unset.
    ready = true;
    if (std::strstr(path, ".ogg")) return LoadOgg(path);
    return LoadWave(path);
}

bool KSample::LoadWave(const char* path)
{
    std::vector<uint8_t> bytes;
    WaveChunks chunks;
    if (!ReadWholeFile(path, bytes) || !FindWaveChunks(bytes.data(), bytes.size(), chunks)) return false;
    if (!device) return false;
    sample = device->CreateSample(chunks.format, bytes.data() + chunks.pcmOffset, chunks.pcmSize);
    return sample != nullptr;
}

bool KSample::LoadOgg(const char* path)
{
    if (!device) return false;
    platform::PcmFormat format;
    std::vector<uint8_t> pcm;
    if (!DecodeOggFile(path, format, pcm)) return false;
    sample = device->CreateSample(format, pcm.data(), static_cast<uint32_t>(pcm.size()));
    return sample != nullptr;
}

void KSample::Play()
{
    // A stream restarts with the loop setting last stored. Both voices are released before a new
    // one is made, so an object never holds a sample and a stream together.
    if (stream) {
        PlayStream(loop);
        return;
    }
    if (!sample) return;
    ApplyVolume();
    sample->Play(loop);
}

void KSample::Stop()
{
    if (sample) sample->Stop();
    if (stream) stream->Stop();
}

void KSample::SetVolume(int percent)
{
    volume = percent;
    ApplyVolume();
}

void KSample::ApplyVolume()
{
    // isMusic picks the global volume, which is then combined with the object's own into one
    // attenuation.
    const int global = isMusic ? MusicVolumeNow() : soundGlobals.EffectsVolume;
    const int attenuation = VolumeAttenuationFor(global, volume);
    if (sample) sample->SetAttenuation(attenuation);
    if (stream) stream->SetAttenuation(attenuation);
}

bool KSample::IsPlaying()
{
    if (!ready) return false;
    if (sample) return sample->IsPlaying();
    return stream && stream->IsPlaying();
}

void KSample::SetGlobalVolumes(int musicPercent, int effectsPercent)
{
    if (musicPercent >= 0) SetMusicVolume(musicPercent);
    if (effectsPercent >= 0) soundGlobals.EffectsVolume = effectsPercent;
}
