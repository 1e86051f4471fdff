#include "platform/openal/OpenAlStreamVoice.h"

#include <algorithm>
#include <chrono>

#include "platform/openal/OpenAlAudio.h"
#include "platform/openal/OpenAlSampleVoice.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// A waiting streaming thread sleeps until the playing half should be done, but at least this long,
// since OpenAL reports a played buffer only after its mixer has moved past it.
constexpr auto MinimumSleep = std::chrono::milliseconds(2);

const uint8_t SilentHalf[StreamVoice::HalfBytes] = {};

}  // namespace

OpenAlStreamVoice::OpenAlStreamVoice(const PcmFormat& format)
    : alFormat(OpenAlFormat(format)),
      rate(static_cast<ALsizei>(format.samplesPerSecond)),
      halfFrames(static_cast<ALint>(HalfBytes / format.blockAlign))
{
}

std::unique_ptr<OpenAlStreamVoice> OpenAlStreamVoice::Create(const PcmFormat& format)
{
    std::unique_ptr<OpenAlStreamVoice> voice(new OpenAlStreamVoice(format));
    alGetError();
    alGenBuffers(2, voice->buffers);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    for (ALuint buffer : voice->buffers)
        alBufferData(buffer, voice->alFormat, SilentHalf, HalfBytes, voice->rate);
    alGenSources(1, &voice->source);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    MakeFlatSource(voice->source);
    return voice;
}

OpenAlStreamVoice::~OpenAlStreamVoice()
{
    if (source) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
    }
    if (buffers[0]) alDeleteBuffers(2, buffers);
}

// Playback enters the current half now: only that half is queued, the other joins when refilled.
void OpenAlStreamVoice::StartLocked()
{
    playing = true;
    alSourceQueueBuffers(source, 1, &buffers[current]);
    queued[current] = true;
    entered[current] = true;
    alSourcePlay(source);
    started.notify_all();
}

void OpenAlStreamVoice::StopLocked()
{
    playing = false;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    queued[0] = queued[1] = false;
}

void OpenAlStreamVoice::Play()
{
    std::lock_guard guard(lock);
    if (!playing) StartLocked();
}

void OpenAlStreamVoice::Stop()
{
    std::lock_guard guard(lock);
    if (playing) StopLocked();
}

void OpenAlStreamVoice::Rewind()
{
    std::lock_guard guard(lock);
    const bool wasPlaying = playing;
    if (playing) StopLocked();
    entered[0] = entered[1] = false;
    current = 0;
    if (wasPlaying) StartLocked();
}

void OpenAlStreamVoice::SetAttenuation(int hundredthsOfDb)
{
    std::lock_guard guard(lock);
    alSourcef(source, AL_GAIN, OpenAlGain(hundredthsOfDb));
}

bool OpenAlStreamVoice::IsPlaying()
{
    std::lock_guard guard(lock);
    return playing;
}

// Takes the played halves off the queue; each one played means playback has entered the other.
void OpenAlStreamVoice::CollectPlayedHalves()
{
    if (!playing) return;
    ALint played = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &played);
    for (; played > 0; --played) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        const int half = buffer == buffers[1] ? 1 : 0;
        queued[half] = false;
        current = 1 - half;
        entered[current] = true;
    }
}

// Time left in the half playing now; the rest of the wait when nothing plays.
Clock::duration OpenAlStreamVoice::TimeLeftInHalf(Clock::duration wait)
{
    if (!playing) return wait;
    ALint offset = 0;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    const auto framesLeft = static_cast<int64_t>(std::max(halfFrames - offset, 0));
    return std::chrono::duration_cast<Clock::duration>(std::chrono::microseconds(framesLeft * 1000000 / rate));
}

// Sleeps until the playing half should be done, or until Play wakes it.
bool OpenAlStreamVoice::WaitForHalf(int half, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock guard(lock);
    while (true) {
        CollectPlayedHalves();
        if (entered[half]) {
            entered[half] = false;
            return true;
        }
        const auto now = Clock::now();
        if (now >= deadline) return false;
        const auto left = std::max<Clock::duration>(TimeLeftInHalf(deadline - now), MinimumSleep);
        started.wait_for(guard, std::min<Clock::duration>(left, deadline - now));
    }
}

void OpenAlStreamVoice::FillHalf(int half, const uint8_t* bytes)
{
    std::lock_guard guard(lock);
    if (queued[half]) return;
    alBufferData(buffers[half], alFormat, bytes, HalfBytes, rate);
    if (!playing) return;
    alSourceQueueBuffers(source, 1, &buffers[half]);
    queued[half] = true;
    // A late refill finds the source starved and stopped: start it again.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(source);
}

void OpenAlStreamVoice::Silence()
{
    std::lock_guard guard(lock);
    for (int half = 0; half < 2; ++half)
        if (!queued[half]) alBufferData(buffers[half], alFormat, SilentHalf, HalfBytes, rate);
}

}  // namespace platform

