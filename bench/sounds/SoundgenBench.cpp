// How long the sound generator takes for its parts: one music track rendered, one rendered and
// encoded, a long effect, and the whole set on one and on two threads (the CI machine has two;
// the whole set should take well under a minute there).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "soundgen/EffectRenderer.h"
#include "soundgen/InstrumentLibrary.h"
#include "soundgen/MusicRenderer.h"
#include "soundgen/OggFile.h"
#include "soundgen/RecipeReader.h"
#include "soundgen/ScoreReader.h"
#include "soundgen/SoundSet.h"

namespace {

const std::filesystem::path kContent = QUORVEX_CONTENT_DIR;

const soundgen::InstrumentLibrary& Library() {
  static const soundgen::InstrumentLibrary library =
      soundgen::ReadInstrumentLibrary(kContent / "music" / "instruments.toml", kContent / "music" / "kit");
  return library;
}

void RenderJungle(benchmark::State& state) {
  const soundgen::Score score = soundgen::ReadScore(kContent / "music" / "scores" / "jungle.toml");
  for (auto _ : state) benchmark::DoNotOptimize(soundgen::RenderScore(score, Library()));
  state.counters["track_seconds"] = score.TotalBeats() * score.BeatSeconds();
}
BENCHMARK(RenderJungle)->Unit(benchmark::kMillisecond);

void EncodeJungle(benchmark::State& state) {
  const soundgen::Sound sound =
      soundgen::RenderScore(soundgen::ReadScore(kContent / "music" / "scores" / "jungle.toml"), Library());
  for (auto _ : state) benchmark::DoNotOptimize(soundgen::EncodeOgg(sound, 0.4f));
}
BENCHMARK(EncodeJungle)->Unit(benchmark::kMillisecond);

void RenderExplosion(benchmark::State& state) {
  const soundgen::Recipe recipe = soundgen::ReadRecipe(kContent / "sounds" / "explowolf.toml");
  for (auto _ : state) benchmark::DoNotOptimize(soundgen::RenderRecipe(recipe));
}
BENCHMARK(RenderExplosion)->Unit(benchmark::kMillisecond);

void WholeSet(benchmark::State& state) {
  const soundgen::SoundSet set(kContent);
  for (auto _ : state) benchmark::DoNotOptimize(set.Generate(unsigned(state.range(0))));
}
BENCHMARK(WholeSet)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::create_directories(QUORVEX_BENCH_RESULTS);
  std::vector<char*> args(argv, argv + argc);
  std::string out = "--benchmark_out=" QUORVEX_BENCH_RESULTS "/sounds.json";
  args.push_back(out.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
