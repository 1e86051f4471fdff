// Runs the game-like frame through the engine's OpenGL backend and through raw OpenGL, in child
// processes with LP_NUM_THREADS=2 and with all threads (llvmpipe reads it once at start), then
// the recording backend's blit rate here, and prints and writes the figures. Each child also times
// the frame end's copy into the window, at the frame's size and letterboxed into a larger window.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchScene.h"
#include "graphics/KDisplay.h"
#include "platform/Platform.h"
#include "platform/Renderer.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"
#include "system/KSystem.h"

namespace {

// Environment variable holding the path of the child's results file. Its presence is what tells
// main to run as a child.
constexpr const char* ChildResults = "QUORVEX_BENCH_RESULTS";

using Figures = std::map<std::string, double>;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Takes a copy because nth_element reorders the values. An even count gives the upper of the two
// middle values, so 1, 2, 3, 4 gives 3; an empty list gives 0.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Keeps each benchmark's time per iteration in milliseconds and its counters, and prints as usual.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Aggregate rows such as means are left out, and the iteration check keeps the
            // division below valid.
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            // The bare name, without the suffixes the library adds for options such as manual
            // time, so that callers can look a figure up by the name they registered.
            const std::string name = run.run_name.function_name;
            // The accumulated time is in seconds for the whole run: 4.2 s over 200 iterations
            // gives 21 ms.
            figures[name] = run.real_accumulated_time * 1000.0 / run.iterations;
            // Counters share the map with the times under their own names, so a later benchmark
            // with the same counter name would overwrite the earlier value.
            for (const auto& [counter, value] : run.counters)
                figures[counter] = value.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    Figures figures;
};

// Pixels that differ between the engine's frame and the raw one, and by how much at most.
std::pair<int, int> CompareFrames(const BenchScene& scene)
{
    platform::Renderer& renderer = *platform::Current().renderer;
    std::vector<uint8_t> engine(800 * 600 * 4);
    std::vector<uint8_t> raw(800 * 600 * 4);
    scene.DrawWithEngine();
    renderer.ReadPixels(engine.data());
    // The raw calls bind no framebuffer, so they draw into and read from whichever one is bound at
    // this point.
    scene.DrawWithRawGl();
    glReadPixels(0, 0, 800, 600, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    int differing = 0;
    int largest = 0;
    for (size_t i = 0; i < engine.size(); i += 4) {
        // A pixel's difference is that of its worst colour channel, with alpha ignored: (10, 20,
        // 30) against (12, 20, 27) gives 3 and counts as one differing pixel.
        int pixel = 0;
        for (int c = 0; c < 3; ++c)
            pixel = std::max(pixel, std::abs(engine[i + c] - raw[i + c]));
        differing += pixel > 0;
        largest = std::max(largest, pixel);
    }
    return {differing, largest};
}

// Forgets the state raw calls left behind, so the engine's renderer starts clean.
void RestartRenderer()
{
    platform::Renderer& renderer = *platform::Current().renderer;
    renderer.Stop();
    renderer.Start(800, 600, displayState.windowHoldsFrame);
}

// Resizes the window and waits for the drawable to follow (Xvfb has no window manager to refuse).
bool ResizeWindow(int width, int height)
{
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_SetWindowSize(window, width, height);
    // Up to 100 tries with 10 ms between them, so about a second before giving up. Pumping events
    // lets SDL take in the new size.
    for (int attempt = 0; attempt < 100; ++attempt) {
        SDL_PumpEvents();
        int drawableWidth = 0;
        int drawableHeight = 0;
        SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
        if (drawableWidth == width && drawableHeight == height)
            return true;
        SDL_Delay(10);
    }
    return false;
}

// The frame end's copy of the frame into the window: at the frame's own size, and letterboxed
// into a window as large as Xvfb's whole screen (1280 x 960 of 1280 x 1024, smoothed).
void MeasureWindowCopy(Figures& figures)
{
    platform::Renderer& renderer = *platform::Current().renderer;
    const struct {
        const char* name;
        int width;
        int height;
    } windows[] = {{"copy_800x600_ms", 800, 600}, {"copy_1280x1024_ms", 1280, 1024}};
    for (const auto& window : windows) {
        // A size the window never reached leaves no figure, and Summary then prints 0.00 for it.
        if (!ResizeWindow(window.width, window.height))
            continue;
        std::vector<double> copyMs;
        for (int copy = 0; copy < 100; ++copy) {
            const auto start = Clock::now();
            renderer.EndFrame(window.width, window.height);
            // Inside the timed span, so the wait for the copy is part of the figure.
            renderer.Finish();
            copyMs.push_back(Milliseconds(start, Clock::now()));
        }
        figures[window.name] = Median(copyMs);
    }
    ResizeWindow(800, 600);
}

// Needs a window and the scene's pictures; without either it returns 1 before any results are
// written. The frames are compared once ahead of the timing, and the renderer is restarted because
// that comparison ends with raw calls.
int RunChild(int argc, char** argv, const char* resultsPath)
{
    platform::sdl::SdlPlatform sdl;
    KSystem::InitPaths();
    KDisplay display;
    if (!display.CreateGameWindow(800, 600, 16, true, "Quorvex bench")) {
        std::fprintf(stderr, "engine_bench: no OpenGL window (is DISPLAY set?)\n");
        return 1;
    }
    BenchScene scene;
    if (!scene.Load(KSystem::MakePath("bench-results"))) {
        std::fprintf(stderr, "engine_bench: the scene's pictures did not load\n");
        return 1;
    }
    const auto [differing, largest] = CompareFrames(scene);
    RestartRenderer();
    platform::Renderer& renderer = *platform::Current().renderer;

    // Engine and raw frames alternate, so both see the same load on the machine; the figures
    // are medians, and the ratio the median of each pair's ratio.
    benchmark::RegisterBenchmark("frame/engine_then_raw_gl", [&](benchmark::State& state) {
        // The library may call this function several times with growing iteration counts. The
        // lists start empty each time, so the medians cover a single run.
        std::vector<double> engineMs;
        std::vector<double> rawMs;
        std::vector<double> ratios;
        for (auto _ : state) {
            const auto start = Clock::now();
            scene.DrawWithEngine();
            renderer.Finish();
            const auto middle = Clock::now();
            scene.DrawWithRawGl();
            // OpenGL may queue work and return early; waiting here charges the raw frame with its
            // drawing and not just with issuing the calls.
            glFinish();
            const auto end = Clock::now();
            // After the last clock reading, so the restart is in neither time, yet before the next
            // engine frame, which must not inherit the raw calls' state.
            RestartRenderer();
            engineMs.push_back(Milliseconds(start, middle));
            rawMs.push_back(Milliseconds(middle, end));
            ratios.push_back(engineMs.back() / rawMs.back());
            // The library wants seconds, and gets the engine and raw frame together. The separate
            // figures travel as counters.
            state.SetIterationTime(Milliseconds(start, end) / 1000.0);
        }
        state.counters["engine_ms"] = Median(engineMs);
        state.counters["raw_gl_ms"] = Median(rawMs);
        state.counters["ratio"] = Median(ratios);
    })->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(4.0);

    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    // Comes after the frame benchmark, so the window keeps its 800 x 600 size while frames are
    // timed.
    MeasureWindowCopy(collector.figures);
    std::ofstream out(resultsPath);
    // One name and value per line, parted by a space. The parent reads with >>, so a name must not
    // contain blanks.
    for (const auto& [name, ms] : collector.figures)
        out << name << ' ' << ms << '\n';
    out << "pixels_differing " << differing << '\n' << "largest_difference " << largest << '\n';
    return 0;
}

// Starts this program again as a child and waits for it, so the two children never compete for the
// processor. The variables are set after fork and leave the parent's environment alone. A missing
// results file gives an empty map, which main turns into a failing exit code.
Figures RunChildWithThreads(char** argv, unsigned threads, const std::string& resultsPath)
{
    const pid_t child = fork();
    if (child == 0) {
        setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 1);
        setenv(ChildResults, resultsPath.c_str(), 1);
        execv("/proc/self/exe", argv);
        // Reached only when execv fails. _exit skips the exit handlers and stream buffers
        // inherited from the parent, which would otherwise run or be written twice.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    Figures figures;
    std::ifstream in(resultsPath);
    std::string name;
    double value = 0;
    while (in >> name >> value)
        figures[name] = value;
    return figures;
}

double BlitsPerSecond()
{
    platform::headless::HeadlessPlatform headless;
    KGraphic::SetScreenSize(800, 600, 16);
    headless.renderer.Start(800, 600, false);
    BenchScene scene;
    if (!scene.Load(KSystem::MakePath("bench-results")))
        return 0;
    double perSecond = 0;
    benchmark::RegisterBenchmark("frame/recording_backend", [&](benchmark::State& state) {
        for (auto _ : state) {
            scene.DrawWithEngine();
            // Drops the recorded draws after each frame, so the record does not grow with the
            // number of iterations.
            headless.renderer.ClearDraws();
        }
        state.SetItemsProcessed(state.iterations() * BenchScene::BlitsPerFrame());
    })->UseRealTime()->Unit(benchmark::kMillisecond);
    // The registered function holds references to scene and headless, so it has to run before this
    // function returns.
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    const double ms = collector.figures["frame/recording_backend"];
    // The time is per frame, so 0.5 ms for 3035 blits gives 6.07 million a second. If the
    // benchmark did not run, the lookup yields 0 and so does the result.
    if (ms > 0)
        perSecond = BenchScene::BlitsPerFrame() * 1000.0 / ms;
    return perSecond;
}

std::string Summary(const Figures& two, const Figures& all, unsigned allThreads, double blitsPerSecond)
{
    std::ostringstream text;
    char line[256];
    text << "Engine frame on llvmpipe, 800 x 600: " << BenchScene::BlitsPerFrame()
         << " blits (tiled background, then 3000 interleaved 32 x 32 sprites: alpha, glow, turned)\n";
    for (const auto& [label, figures] : {std::pair{std::string("2 threads"), two},
                                         std::pair{std::to_string(allThreads) + " threads", all}}) {
        // A figure the child did not deliver prints as zero instead of making at() throw.
        const auto figure = [&in = figures](const char* name) { return in.count(name) ? in.at(name) : 0.0; };
        std::snprintf(line, sizeof line, "  %-11s engine %7.2f ms   raw GL %7.2f ms   ratio %.2f (target <= 1.30)\n",
                      label.c_str(), figure("engine_ms"), figure("raw_gl_ms"), figure("ratio"));
        text << line;
        std::snprintf(line, sizeof line, "  %-11s copy to the window: 800 x 600 %.2f ms, letterboxed in 1280 x 1024 %.2f ms\n",
                      "", figure("copy_800x600_ms"), figure("copy_1280x1024_ms"));
        text << line;
    }
    // Here -1 stands for not measured, since 0 is a real result meaning equal frames. Both numbers
    // come from the child with all threads.
    const double differing = all.count("pixels_differing") ? all.at("pixels_differing") : -1;
    const double largest = all.count("largest_difference") ? all.at("largest_difference") : -1;
    std::snprintf(line, sizeof line, "  engine and raw frames: %.0f pixels differ, by at most %.0f of 255\n",
                  differing, largest);
    text << line;
    std::snprintf(line, sizeof line, "Recording backend: %.2f million blits per second\n", blitsPerSecond / 1e6);
    text << line;
    return text.str();
}

}  // namespace

int main(int argc, char** argv)
{
    // Checked before anything else, otherwise each child would start children of its own.
    if (const char* resultsPath = std::getenv(ChildResults))
        return RunChild(argc, argv, resultsPath);

    KSystem::InitPaths();
    const std::string folder = KSystem::MakePath("bench-results");
    mkdir(folder.c_str(), 0755);
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    const unsigned allThreads = std::max(1u, std::thread::hardware_concurrency());
    // Both children start before Initialize, which removes the flags it recognises from argv; this
    // way they receive the full command line.
    const Figures two = RunChildWithThreads(argv, 2, folder + "/engine-2-threads.txt");
    const Figures all = RunChildWithThreads(argv, allThreads, folder + "/engine-all-threads.txt");
    benchmark::Initialize(&argc, argv);
    const double blitsPerSecond = BlitsPerSecond();

    const std::string summary = Summary(two, all, allThreads, blitsPerSecond);
    std::printf("\n%s", summary.c_str());
    std::ofstream(folder + "/engine.txt") << summary;
    std::printf("Written to %s/engine.txt\n", folder.c_str());
    // A child without any figures makes the whole run fail, though the summary is still written.
    return two.empty() || all.empty() ? 1 : 0;
}
