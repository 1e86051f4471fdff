// KSample's streaming mode: the Ogg file in memory, the ring of two halves and its thread.
#include <pthread.h>

#include <cstring>
#include <system_error>
#include <vector>

#include "audio/FileBytes.h"
#include "audio/KSample.h"
#include "audio/SoundGlobals.h"
#include "audio/VolumeLaw.h"
#include "system/KSystem.h"

namespace {

using platform::StreamVoice;

// The thread waits this long for each half in turn, so it notices a stop request or a new music
// volume within two waits.
constexpr int HalfWaitMs = 50;

// The halves a non-looping track needs after the one its last bytes went into: playback is in
// the other half when that refill happens, then plays the last bytes.
constexpr int HalvesToPlayOut = 2;

}  // namespace

KSample* KSample::firstRunning = nullptr;

bool KSample::OpenStream(const char* path)
{
    StopThread();
    isMusic = true;
    ReleaseSound();
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    if (!decoder.Open(std::move(bytes))) {
        KSystem::ShowError("error", "error could not detect ogg file");
        return false;
    }
    if (device) stream = device->CreateStream(decoder.Format());
    if (!stream) {
        decoder.Close();
        return false;
    }
    ended = false;
    decoder.Rewind();
    // A track too damaged to find its start is not played at all.
    if (!decoder.IsOpen()) ReleaseSound();
    return stream != nullptr;
}

void KSample::PlayStream(bool loopPlayback)
{
    StopThread();
    if (!stream) return;
    decoder.Rewind();
    stream->Stop();
    stream->Rewind();
    ended = false;
    halvesAfterEnd = 0;
    loop = loopPlayback;
    // Without a thread the ring plays the silence it holds.
    StartThread();
    stream->Play();
    ApplyVolume();
}

void KSample::StartThread()
{
    ready = false;
    stream->Stop();
    try {
        thread = std::thread(&KSample::StreamLoop, this);
    } catch (const std::system_error&) {
        return;
    }
    nextRunning = firstRunning;
    firstRunning = this;
    while (!ready) std::this_thread::yield();
}

void KSample::StopThread()
{
    ready = false;
    if (!thread.joinable()) return;
    if (stream) {
        stream->Stop();
        stream->Rewind();
    }
    stopRequested = true;
    thread.join();
    for (KSample** link = &firstRunning; *link; link = &(*link)->nextRunning)
        if (*link == this) {
            *link = nextRunning;
            break;
        }
    nextRunning = nullptr;
}

void KSample::StopEveryStream()
{
    while (firstRunning) firstRunning->StopThread();
}

void KSample::StreamLoop()
{
    // Named so that it can be told apart in a debugger, in top and by the benchmark.
    pthread_setname_np(pthread_self(), "music stream");
    stopRequested = false;
    ready = true;
    // The main thread applies volumes itself; the thread re-applies whenever either volume
    // differs from what it last set, which also mends a change that raced with its own.
    int appliedMusic = -1;
    int appliedOwn = -1;
    while (true) {
        const int music = MusicVolumeNow();
        const int own = volume;
        if (music != appliedMusic || own != appliedOwn) {
            stream->SetAttenuation(VolumeAttenuationFor(music, own));
            appliedMusic = music;
            appliedOwn = own;
        }
        // Entering one half means playback has left the other: refill that one.
        if (stream->WaitForHalf(0, HalfWaitMs)) {
            RefillHalf(1);
            std::this_thread::yield();
        }
        if (stream->WaitForHalf(1, HalfWaitMs)) {
            RefillHalf(0);
            std::this_thread::yield();
        }
        if (stopRequested) return;
        std::this_thread::yield();
    }
}

void KSample::RefillHalf(int half)
{
    uint8_t pcm[StreamVoice::HalfBytes];
    if (ended) {
        std::memset(pcm, 0, sizeof pcm);
        ++halvesAfterEnd;
    } else {
        ended = decoder.FillHalf(pcm, sizeof pcm, loop);
    }
    stream->FillHalf(half, pcm);
    if (ended && halvesAfterEnd == HalvesToPlayOut) FinishEndedTrack();
}

// A non-looping track has played out: stopped, silent and rewound, ready to be played again.
void KSample::FinishEndedTrack()
{
    stream->Stop();
    stream->Silence();
    decoder.Rewind();
    stream->Rewind();
}
