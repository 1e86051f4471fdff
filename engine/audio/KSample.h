#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include "audio/OggStream.h"
#include "platform/AudioDevice.h"

// One sound. In sample mode it holds a short .wav or .ogg sound decoded whole; in streaming mode
// (music) it holds a whole Ogg file in memory and a thread decodes it into a ring of two halves
// while the ring plays. All objects share one device, opened by the first and closed by the last.
// Without a device every operation is silent and IsPlaying is false.
class KSample {
public:
    KSample();
    ~KSample();
    KSample(const KSample&) = delete;
    KSample& operator=(const KSample&) = delete;

    // Sample mode. A path containing ".ogg" (exactly this case) is decoded as Ogg Vorbis, any
    // other is read as a wave file. The volume is a percent; loop plays it round until stopped.
    bool Load(const char* path, int volumePercent, bool loopPlayback);
    // From the start, at the current global volume. On a stream, restarts the track.
    void Play();
    // Stops where it is; the next Play starts from the beginning.
    void Stop();
    // The object's own volume in percent, applied at once.
    void SetVolume(int percent);
    int GetVolume() const { return volume; }
    bool IsPlaying();

    // Streaming mode. False when the file cannot be read or is not Ogg Vorbis (which also shows
    // the "error" box) or the device cannot stream it.
    bool OpenStream(const char* path);
    // Starts the track from its beginning, looping or not.
    void PlayStream(bool loopPlayback);

    // Global volumes in percent; a negative value leaves that one as it is. Samples take the
    // effects volume at their next Play, streams the music volume within one thread wait.
    static void SetGlobalVolumes(int musicPercent, int effectsPercent);

    // Stops and joins the thread of every stream still playing, so that none calls the device
    // while it closes.
    static void StopEveryStream();

private:
    void ReleaseSound();
    bool LoadWave(const char* path);
    bool LoadOgg(const char* path);
    void ApplyVolume();

    void StartThread();
    void StopThread();
    void StreamLoop();
    void RefillHalf(int half);
    void FinishEndedTrack();

    platform::AudioDevice* device = nullptr;
    std::atomic<int> volume = 80;
    bool loop = false;
    bool isMusic = false;
    std::unique_ptr<platform::SampleVoice> sample;

    // Streaming: the decoder, the ring and the thread's hand-shake. The main thread touches the
    // decoder only while the thread is stopped.
    OggStream decoder;
    std::unique_ptr<platform::StreamVoice> stream;
    std::thread thread;
    std::atomic<bool> stopRequested = false;
    std::atomic<bool> ready = false;
    std::atomic<bool> ended = false;
    // Halves refilled since the decoder ran out: the track has played out when playback leaves
    // its last half.
    int halvesAfterEnd = 0;
    // The objects whose thread runs, linked through nextRunning; only the main thread starts and
    // stops threads.
    static KSample* firstRunning;
    KSample* nextRunning = nullptr;
};
