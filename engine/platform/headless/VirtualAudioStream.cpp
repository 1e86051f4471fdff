/*
 * Simulates a two-half ring buffer whose play position is computed from elapsed time rather than
 * moved by a thread. Play and Rewind set a base position and time; Advance turns the bytes played
 * since then into signals for the halves entered. A streaming thread waits in WaitForHalf, then
 * writes with FillHalf. One mutex guards the changing state, and the private helpers expect their
 * caller to hold it.
 */
#include "platform/headless/VirtualAudioStream.h"

#include <algorithm>
#include <cstring>

#include "platform/headless/VirtualAudio.h"

namespace platform {

namespace {

// Keeps the wait loop from spinning when the next boundary is only microseconds away.
constexpr auto MinimumSleep = std::chrono::milliseconds(1);

}  // namespace

VirtualStreamVoice::VirtualStreamVoice(VirtualAudio& device, const PcmFormat& format)
    : device(device), format(format), ring(RingBytes, 0)
{
}

VirtualStreamVoice::~VirtualStreamVoice()
{
    device.Forget(this);
}

uint64_t VirtualStreamVoice::PlayedBytes(Clock::time_point now) const
{
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(now - baseTime);
    // 250000 microseconds at 176400 bytes per second give 44100 bytes.
    return static_cast<uint64_t>(elapsed.count()) * format.bytesPerSecond / 1000000;
}

// Latches a signal for every half boundary crossed since the last look; like an event, a signal
// stays set until a wait takes it.
void VirtualStreamVoice::Advance()
{
    if (!playing) return;
    // Counts halves since the base without wrapping at the ring's end, so the parity of the count
    // names the half.
    const uint64_t now = (basePosition + PlayedBytes(Clock::now())) / HalfBytes;
    // Two steps are enough to set both flags, however late the look: going from 3 to 7 visits 4
    // and 5, then the count jumps to 7.
    for (uint64_t next = halfCount + 1; next <= now && next <= halfCount + 2; ++next)
        entered[next % 2] = true;
    halfCount = now;
}

void VirtualStreamVoice::StartAt(uint32_t position)
{
    basePosition = position;
    baseTime = Clock::now();
    halfCount = position / HalfBytes;
    // Starting exactly on a boundary counts as entering that half; resuming in the middle of one
    // does not signal it again.
    if (position % HalfBytes == 0) entered[halfCount % 2] = true;
    started.notify_all();
}

void VirtualStreamVoice::Play()
{
    std::lock_guard guard(lock);
    if (playing) return;
    playing = true;
    StartAt(basePosition);
}

void VirtualStreamVoice::Stop()
{
    std::lock_guard guard(lock);
    if (!playing) return;
    // Must run while playing is still true, as Advance does nothing afterwards.
    Advance();
    // Wrapped into the ring so that the next Play resumes from here.
    basePosition = static_cast<uint32_t>((basePosition + PlayedBytes(Clock::now())) % RingBytes);
    playing = false;
}

void VirtualStreamVoice::Rewind()
{
    std::lock_guard guard(lock);
    entered[0] = entered[1] = false;
    basePosition = 0;
    // When stopped, only the base is reset, and the next Play signals half 0.
    if (playing) StartAt(0);
}

void VirtualStreamVoice::SetAttenuation(int hundredthsOfDb)
{
    std::lock_guard guard(lock);
    attenuation = hundredthsOfDb;
}

bool VirtualStreamVoice::IsPlaying()
{
    std::lock_guard guard(lock);
    return playing;
}

// Time until playback reaches the next half; the rest of the wait when nothing plays.
VirtualStreamVoice::Clock::duration VirtualStreamVoice::TimeLeftInHalf(Clock::time_point now,
                                                                       Clock::duration wait) const
{
    if (!playing) return wait;
    const uint64_t position = basePosition + PlayedBytes(now);
    const uint64_t bytesLeft = HalfBytes - position % HalfBytes;
    // The added microsecond makes up for the division rounding down: 1000 bytes at 176400 per
    // second take 5668.9, so it sleeps 5669.
    return std::chrono::microseconds(bytesLeft * 1000000 / format.bytesPerSecond + 1);
}

// Sleeps until playback should reach the next half, or until Play wakes it.
bool VirtualStreamVoice::WaitForHalf(int half, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock guard(lock);
    while (true) {
        Advance();
        if (entered[half]) {
            // Taking the signal clears it, so one entry into a half satisfies one wait.
            entered[half] = false;
            return true;
        }
        const auto now = Clock::now();
        if (now >= deadline) return false;
        const auto left = std::max<Clock::duration>(TimeLeftInHalf(now, deadline - now), MinimumSleep);
        // Releases the lock while sleeping, so Play and Stop can get in. An early or spurious wake
        // just goes round the loop again.
        started.wait_for(guard, std::min<Clock::duration>(left, deadline - now));
    }
}

void VirtualStreamVoice::FillHalf(int half, const uint8_t* bytes)
{
    std::lock_guard guard(lock);
    // half must be 0 or 1, and bytes must hold HalfBytes.
    std::memcpy(ring.data() + half * HalfBytes, bytes, HalfBytes);
    ++halvesFilled;
}

void VirtualStreamVoice::Silence()
{
    std::lock_guard guard(lock);
    std::fill(ring.begin(), ring.end(), 0);
}

int VirtualStreamVoice::Attenuation()
{
    std::lock_guard guard(lock);
    return attenuation;
}

int VirtualStreamVoice::HalvesFilled()
{
    std::lock_guard guard(lock);
    return halvesFilled;
}

std::vector<uint8_t> VirtualStreamVoice::Ring()
{
    std::lock_guard guard(lock);
    return ring;
}

}  // namespace platform
