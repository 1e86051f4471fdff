// Audio figures: how fast a music track decodes, and what the streaming thread costs while it plays.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "TestSounds.h"
#include "WaveOutput.h"
#include "audio/AudioInstall.h"
#include "audio/KSample.h"
#include "audio/OggFileDecoder.h"
#include "audio/OggStream.h"
#include "platform/Platform.h"
#include "platform/openal/OpenAlAudio.h"

namespace {

constexpr double TrackSeconds = 60.0;
constexpr int Rate = 44100;

// A minute of stereo music stand-in: two tones and some noise, so the encoder has work to do.
const std::vector<uint8_t>& MinuteTrack()
{
    static const std::vector<uint8_t> track = [] {
        auto pcm = testsounds::TonePcm({.channels = 2, .seconds = TrackSeconds, .frequency = 220.0,
                                        .amplitude = 0.3, .noise = 0.05});
        const auto upper = testsounds::TonePcm({.channels = 2, .seconds = TrackSeconds, .frequency = 659.0,
                                                .amplitude = 0.2});
        for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<int16_t>(pcm[i] + upper[i]);
        return testsounds::OggFileBytes(pcm, 2, Rate);
    }();
    return track;
}

void SetRealTimeCounters(benchmark::State& state, double decodedBytes)
{
    const double playedSeconds = decodedBytes / (Rate * 4.0);
    state.SetBytesProcessed(static_cast<int64_t>(decodedBytes));
    state.counters["audio_seconds"] =
        benchmark::Counter(playedSeconds, benchmark::Counter::kIsRate);
}

// The streaming path: the whole file in memory, decoded half by half.
void StreamDecodeMinute(benchmark::State& state)
{
    const auto& file = MinuteTrack();
    uint8_t half[platform::StreamVoice::HalfBytes];
    double decoded = 0;
    for (auto _ : state) {
        OggStream stream;
        stream.Open(file);
        for (bool ended = false; !ended; decoded += sizeof half)
            ended = stream.FillHalf(half, sizeof half, false);
        benchmark::DoNotOptimize(half);
    }
    SetRealTimeCounters(state, decoded);
}
BENCHMARK(StreamDecodeMinute)->Unit(benchmark::kMillisecond);

// The sample path: a file decoded whole (counted, then decoded).
void WholeFileDecodeMinute(benchmark::State& state)
{
    testsounds::TempFolder folder;
    const auto path = folder / "minute.ogg";
    testsounds::WriteFile(path, MinuteTrack());
    platform::PcmFormat format;
    std::vector<uint8_t> pcm;
    double decoded = 0;
    for (auto _ : state) {
        DecodeOggFile(path.c_str(), format, pcm);
        decoded += pcm.size();
    }
    SetRealTimeCounters(state, decoded);
}
BENCHMARK(WholeFileDecodeMinute)->Unit(benchmark::kMillisecond);

// CPU seconds used so far by the thread of this process with the given name (the scheduler's
// count in nanoseconds, finer than the clock ticks of /proc/.../stat).
double ThreadCpuSeconds(const std::string& name)
{
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string comm;
        std::getline(std::ifstream(task.path() / "comm"), comm);
        if (comm != name) continue;
        double nanoseconds = 0;
        std::ifstream(task.path() / "schedstat") >> nanoseconds;
        return nanoseconds / 1e9;
    }
    return 0.0;
}

// The music thread while a track plays in real time; the figure is its share of one core.
void StreamThreadCpu(benchmark::State& state, bool soundCard)
{
    testsounds::TempFolder folder;
    const auto path = folder / "minute.ogg";
    testsounds::WriteFile(path, MinuteTrack());
    platform::OpenAlAudio openAl;
    if (soundCard) platform::Current().audio = &openAl;
    else InstallVirtualAudioDevice();
    const auto listen = std::chrono::seconds(state.range(0));
    double share = 0;
    for (auto _ : state) {
        KSample music;
        music.OpenStream(path.c_str());
        music.PlayStream(true);
        const double before = ThreadCpuSeconds("music stream");
        std::this_thread::sleep_for(listen);
        share = (ThreadCpuSeconds("music stream") - before) / listen.count();
    }
    platform::Current().audio = nullptr;
    state.counters["thread_cpu_percent"] = share * 100.0;
}
BENCHMARK_CAPTURE(StreamThreadCpu, openal_wave_backend, true)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(StreamThreadCpu, virtual_device, false)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv)
{
    // Mixed into a wave file: no sound card needed, and OpenAL does its full work.
    WaveOutput wave;
    std::filesystem::create_directories(QUORVEX_BENCH_RESULTS);
    std::vector<char*> args(argv, argv + argc);
    std::string out = "--benchmark_out=" QUORVEX_BENCH_RESULTS "/audio.json";
    args.push_back(out.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
