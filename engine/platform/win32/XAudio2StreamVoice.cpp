#include "platform/win32/XAudio2StreamVoice.h"

#include <chrono>
#include <cstring>

#include "platform/win32/XAudio2Audio.h"

namespace platform::win32 {

std::unique_ptr<XAudio2StreamVoice> XAudio2StreamVoice::Create(IXAudio2& engine, const PcmFormat& format)
{
    std::unique_ptr<XAudio2StreamVoice> stream(new XAudio2StreamVoice);
    const WAVEFORMATEX wave = WaveFormatOf(format);
    if (FAILED(engine.CreateSourceVoice(&stream->voice, &wave, 0, XAUDIO2_DEFAULT_FREQ_RATIO, stream.get())))
        return nullptr;
    return stream;
}

XAudio2StreamVoice::~XAudio2StreamVoice()
{
    // Without the lock: destroying waits for the callbacks, which take it.
    if (voice)
        voice->DestroyVoice();
}

// A buffer's context says which half it is and of which start.
void XAudio2StreamVoice::QueueLocked(int half)
{
    XAUDIO2_BUFFER buffer{};
    buffer.AudioBytes = HalfBytes;
    buffer.pAudioData = halves[half];
    buffer.pContext = reinterpret_cast<void*>(generation * 2 + static_cast<uintptr_t>(half));
    queued[half] = SUCCEEDED(voice->SubmitSourceBuffer(&buffer));
}

// Playback enters the current half now: only that half is queued, the other joins when refilled.
void XAudio2StreamVoice::StartLocked()
{
    playing = true;
    ++generation;
    QueueLocked(current);
    entered[current] = true;
    voice->Start();
    entering.notify_all();
}

void XAudio2StreamVoice::StopLocked()
{
    playing = false;
    voice->Stop();
    voice->FlushSourceBuffers();
    queued[0] = queued[1] = false;
}

void XAudio2StreamVoice::OnBufferEnd(void* context)
{
    const auto value = reinterpret_cast<uintptr_t>(context);
    std::lock_guard guard(lock);
    if (!playing || value / 2 != generation)
        return;  // flushed by a stop
    const int half = static_cast<int>(value % 2);
    queued[half] = false;
    current = 1 - half;
    entered[current] = true;
    entering.notify_all();
    // A late refill finds the voice starved: it plays the half as soon as that is queued again.
}

void XAudio2StreamVoice::Play()
{
    std::lock_guard guard(lock);
    if (!playing)
        StartLocked();
}

void XAudio2StreamVoice::Stop()
{
    std::lock_guard guard(lock);
    if (playing)
        StopLocked();
}

void XAudio2StreamVoice::Rewind()
{
    std::lock_guard guard(lock);
    const bool wasPlaying = playing;
    if (playing)
        StopLocked();
    entered[0] = entered[1] = false;
    current = 0;
    if (wasPlaying)
        StartLocked();
}

void XAudio2StreamVoice::SetAttenuation(int hundredthsOfDb)
{
    voice->SetVolume(VolumeOf(hundredthsOfDb));
}

bool XAudio2StreamVoice::IsPlaying()
{
    std::lock_guard guard(lock);
    return playing;
}

bool XAudio2StreamVoice::WaitForHalf(int half, int timeoutMs)
{
    std::unique_lock guard(lock);
    const bool reached = entering.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return entered[half]; });
    if (reached)
        entered[half] = false;
    return reached;
}

void XAudio2StreamVoice::FillHalf(int half, const uint8_t* bytes)
{
    std::lock_guard guard(lock);
    if (queued[half])
        return;
    std::memcpy(halves[half], bytes, HalfBytes);
    if (playing)
        QueueLocked(half);
}

void XAudio2StreamVoice::Silence()
{
    std::lock_guard guard(lock);
    for (int half = 0; half < 2; ++half)
        if (!queued[half])
            std::memset(halves[half], 0, HalfBytes);
}

}  // namespace platform::win32
