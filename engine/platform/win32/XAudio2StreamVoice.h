#pragma once

#include <xaudio2.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/AudioDevice.h"

namespace platform::win32 {

// A stream ring on XAudio2: one source voice that is given the two halves as buffers in turn. A
// half's buffer ending is the moment playback enters the other half; the half goes back into
// the queue when it is refilled, so it only ever takes new bytes after playback has left it.
class XAudio2StreamVoice : public StreamVoice, private IXAudio2VoiceCallback {
public:
    static std::unique_ptr<XAudio2StreamVoice> Create(IXAudio2& engine, const PcmFormat& format);
    ~XAudio2StreamVoice() override;
    XAudio2StreamVoice(const XAudio2StreamVoice&) = delete;
    XAudio2StreamVoice& operator=(const XAudio2StreamVoice&) = delete;

    void Play() override;
    void Stop() override;
    void Rewind() override;
    void SetAttenuation(int hundredthsOfDb) override;
    bool IsPlaying() override;
    bool WaitForHalf(int half, int timeoutMs) override;
    void FillHalf(int half, const uint8_t* bytes) override;
    void Silence() override;

private:
    XAudio2StreamVoice() = default;

    // XAudio2's thread reports each buffer that has been played.
    void STDMETHODCALLTYPE OnBufferEnd(void* context) override;
    void STDMETHODCALLTYPE OnVoiceProcessingPassStart(UINT32) override {}
    void STDMETHODCALLTYPE OnVoiceProcessingPassEnd() override {}
    void STDMETHODCALLTYPE OnStreamEnd() override {}
    void STDMETHODCALLTYPE OnBufferStart(void*) override {}
    void STDMETHODCALLTYPE OnLoopEnd(void*) override {}
    void STDMETHODCALLTYPE OnVoiceError(void*, HRESULT) override {}

    // These run with the lock held. It may be taken again on the same thread: some XAudio2s
    // report the buffers of a flush from within the flush call.
    void QueueLocked(int half);
    void StartLocked();
    void StopLocked();

    IXAudio2SourceVoice* voice = nullptr;
    std::recursive_mutex lock;
    std::condition_variable_any entering;
    uint8_t halves[2][HalfBytes] = {};
    bool queued[2] = {false, false};
    bool entered[2] = {false, false};
    // Each start counts up, so the flushed buffers of an earlier one are told apart.
    uintptr_t generation = 0;
    int current = 0;
    bool playing = false;
};

}  // namespace platform::win32
