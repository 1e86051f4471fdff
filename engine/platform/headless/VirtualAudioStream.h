#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/AudioDevice.h"

namespace platform {

class VirtualAudio;

// A stream ring on the virtual device. Its play position advances in real time at the format's
// byte rate and signals each half it enters, as a sound card's would; the halves keep what the
// streaming thread wrote so that tests can look at it.
class VirtualStreamVoice : public StreamVoice {
public:
    static constexpr uint32_t RingBytes = 2 * HalfBytes;

    VirtualStreamVoice(VirtualAudio& device, const PcmFormat& format);
    ~VirtualStreamVoice() override;
    VirtualStreamVoice(const VirtualStreamVoice&) = delete;
    VirtualStreamVoice& operator=(const VirtualStreamVoice&) = delete;

    void Play() override;
    void Stop() override;
    void Rewind() override;
    void SetAttenuation(int hundredthsOfDb) override;
    bool IsPlaying() override;
    bool WaitForHalf(int half, int timeoutMs) override;
    void FillHalf(int half, const uint8_t* bytes) override;
    void Silence() override;

    const PcmFormat& Format() const { return format; }
    int Attenuation();
    int HalvesFilled();
    // A copy of the ring as it stands.
    std::vector<uint8_t> Ring();

private:
    using Clock = std::chrono::steady_clock;

    // Bytes played since the position was last set.
    uint64_t PlayedBytes(Clock::time_point now) const;
    Clock::duration TimeLeftInHalf(Clock::time_point now, Clock::duration wait) const;
    void Advance();
    void StartAt(uint32_t position);

    VirtualAudio& device;
    const PcmFormat format;
    std::mutex lock;
    // Wakes a waiting streaming thread when playback starts.
    std::condition_variable started;
    std::vector<uint8_t> ring;
    bool playing = false;
    uint32_t basePosition = 0;
    Clock::time_point baseTime;
    uint64_t halfCount = 0;
    bool entered[2] = {false, false};
    int attenuation = 0;
    int halvesFilled = 0;
};

}  // namespace platform
