// Drawing and writing the whole picture set (without the review sheets), as the build does.
// The target is under a minute on 2 cores.

#include "PictureSet.h"
#include "Text.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <thread>
#include <unistd.h>

namespace {

void PictureSet(benchmark::State& state)
{
    picturegen::LoadFonts();
    const auto root = std::filesystem::temp_directory_path() /
                      ("quorvex-picture-bench-" + std::to_string(::getpid()));
    const picturegen::Folders folders{root / "data", root / "resources", {}, QUORVEX_CONTENT_DIR};
    const auto jobs = picturegen::PictureJobs();
    for (auto _ : state) {
        picturegen::Output output(folders);
        picturegen::RunJobs(jobs, output, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(output.TakeEntries().size());
    }
    std::filesystem::remove_all(root);
}

}  // namespace

BENCHMARK(PictureSet)
    ->Arg(2)
    ->Arg(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK_MAIN();
