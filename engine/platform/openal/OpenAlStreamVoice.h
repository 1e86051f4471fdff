#pragma once

#include <AL/al.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/AudioDevice.h"

namespace platform {

// A stream ring on OpenAL: one source with a queue of two buffers, one per half. A half leaves the
// queue when it has been played, which is the moment playback enters the other half; it goes back
// on the queue when it is refilled. OpenAL cannot replace a buffer that is still queued, so a
// half only ever holds new bytes after playback has left it.
class OpenAlStreamVoice : public StreamVoice {
public:
    static std::unique_ptr<OpenAlStreamVoice> Create(const PcmFormat& format);
    ~OpenAlStreamVoice() override;
    OpenAlStreamVoice(const OpenAlStreamVoice&) = delete;
    OpenAlStreamVoice& operator=(const OpenAlStreamVoice&) = delete;

    void Play() override;
    void Stop() override;
    void Rewind() override;
    void SetAttenuation(int hundredthsOfDb) override;
    bool IsPlaying() override;
    bool WaitForHalf(int half, int timeoutMs) override;
    void FillHalf(int half, const uint8_t* bytes) override;
    void Silence() override;

private:
    explicit OpenAlStreamVoice(const PcmFormat& format);

    // These run with the lock held.
    void StartLocked();
    void StopLocked();
    void CollectPlayedHalves();
    std::chrono::steady_clock::duration TimeLeftInHalf(std::chrono::steady_clock::duration wait);

    std::mutex lock;
    // Wakes a waiting streaming thread when playback starts.
    std::condition_variable started;
    ALenum alFormat;
    ALsizei rate;
    ALint halfFrames;
    ALuint source = 0;
    ALuint buffers[2] = {0, 0};
    bool queued[2] = {false, false};
    bool entered[2] = {false, false};
    // The half playback is in, or resumes at.
    int current = 0;
    bool playing = false;
};

}  // namespace platform
