/*
 * Plays one sample from a private copy of its PCM bytes. Play starts over each time by way of
 * Stop, and IsPlaying reads the end of the sound from the voice's queue running empty.
 */
#include "platform/win32/XAudio2SampleVoice.h"

#include "platform/win32/XAudio2Audio.h"

namespace platform::win32 {

std::unique_ptr<XAudio2SampleVoice> XAudio2SampleVoice::Create(IXAudio2& engine, const PcmFormat& format,
                                                               const uint8_t* pcm, uint32_t size)
{
    if (size == 0)
        return nullptr;
    std::unique_ptr<XAudio2SampleVoice> sample(new XAudio2SampleVoice);
    sample->samples.assign(pcm, pcm + size);
    const WAVEFORMATEX wave = WaveFormatOf(format);
    // On failure the voice is still null, which the destructor allows for.
    if (FAILED(engine.CreateSourceVoice(&sample->voice, &wave)))
        return nullptr;
    return sample;
}

XAudio2SampleVoice::~XAudio2SampleVoice()
{
    // DestroyVoice waits until the engine has stopped reading, and the samples are freed only
    // after this body.
    if (voice)
        voice->DestroyVoice();
}

void XAudio2SampleVoice::Play(bool loop)
{
    Stop();
    XAUDIO2_BUFFER buffer{};
    buffer.Flags = XAUDIO2_END_OF_STREAM;
    buffer.AudioBytes = static_cast<UINT32>(samples.size());
    buffer.pAudioData = samples.data();
    buffer.LoopCount = loop ? XAUDIO2_LOOP_INFINITE : 0;
    started = SUCCEEDED(voice->SubmitSourceBuffer(&buffer)) && SUCCEEDED(voice->Start());
}

void XAudio2SampleVoice::Stop()
{
    voice->Stop();
    // Stopping alone keeps the buffer and its position, so a later start would resume in the
    // middle.
    voice->FlushSourceBuffers();
    started = false;
}

void XAudio2SampleVoice::SetAttenuation(int hundredthsOfDb)
{
    voice->SetVolume(VolumeOf(hundredthsOfDb));
}

bool XAudio2SampleVoice::IsPlaying()
{
    if (!started)
        return false;
    XAUDIO2_VOICE_STATE state{};
    voice->GetState(&state, XAUDIO2_VOICE_NOSAMPLESPLAYED);
    return state.BuffersQueued > 0;
}

}  // namespace platform::win32
