// The game's performance figures, each against its target: the world update of the heaviest
// frame, headless frames per second on real levels, the heaviest frame drawn through OpenGL on
// Mesa's llvmpipe (2, 4 and all renderer threads), start-up to the first main-menu frame, the peak
// memory of a whole route, and the processor time of the paced main menu and of a light level in
// the window, each as a ratio to the reference program (one_quad_reference: one textured quad a
// frame straight into the window) measured in the same run, interleaved, on 2 and on all threads.
// The figures that need the real window run in child processes (llvmpipe reads its thread count
// once); they need an X display: `. scripts/xvfb-env; build/sim_bench`. Figures go to the console
// and to bench-results/sim.txt in the build folder.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchFigures.h"
#include "GameHost.h"
#include "HeavyScene.h"
#include "SimOptions.h"
#include "SimRunner.h"
#include "graphics/KDisplay.h"
#include "platform/Platform.h"
#include "platform/Renderer.h"
#include "platform/gl/GlRenderer.h"
#include "session/LevelDefinitions.h"
#include "session/LevelPreparation.h"
#include "session/Session.h"
#include "session/SessionGlobals.h"
#include "shell/TopLevelFlow.h"
#include "world/KamikazePaths.h"
#include "world/WorldUpdate.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kChildMode = "QUORVEX_SIM_BENCH_CHILD";
// The paced loops settle for this many frames, then are measured for this long.
constexpr int kSettleFrames = 30;
constexpr double kPacedMs = 3000.0;
// Interleaved rounds of the reference, the menu and the light level on each thread count.
constexpr int kPacedRounds = 5;
constexpr const char* kChildResults = "QUORVEX_SIM_BENCH_RESULTS";

double Milliseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double Median(std::vector<double> values)
{
    if (values.empty()) {
        return 0.0;
    }
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

fs::path ProgramFolder()
{
    return fs::read_symlink("/proc/self/exe").parent_path();
}

// The game's own levels once they are there; until then the simulation tests' route.
std::string BenchData()
{
    return sim::DataHasRoute(QUORVEX_GAME_DATA, 1) ? QUORVEX_GAME_DATA : QUORVEX_SIM_TEST_DATA;
}

// A session of route 1 begun as the runner begins one.
void BeginBenchSession()
{
    session.currentRoute = 1;
    session.difficulty = 2;
    session.routeFinished = false;
    session.levelNumber = 1;
    ResetCarryLayer();
    LoadKamikazePaths();
    BeginSession(1);
}

bool StartHost(sim::GameHost& host, const sim::HostOptions& options)
{
    std::string error;
    if (!host.Start(options, error)) {
        std::fprintf(stderr, "sim_bench: %s\n", error.c_str());
        return false;
    }
    return true;
}

// The runner in this process; frames per second from the 100th frame to the last, so the
// session's start-up is not counted.
double RunnerFramesPerSecond(std::vector<std::string> arguments, int64_t& frames)
{
    arguments.insert(arguments.begin(), "quorvex-sim");
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    std::string error;
    const std::optional<sim::SimOptions> options = sim::ParseOptions(static_cast<int>(argv.size()), argv.data(), error);
    if (!options) {
        return 0.0;
    }
    sim::SimRunner runner(*options);
    Clock::time_point from{};
    Clock::time_point to{};
    runner.SetFrameObserver([&](int64_t frame) {
        (frame == 100 ? from : to) = Clock::now();
    });
    if (runner.Run() != sim::exitOk) {
        std::fprintf(stderr, "sim_bench: the run failed: %s\n", runner.Problem().c_str());
        return 0.0;
    }
    frames = runner.Summary().stats.frames;
    return frames > 100 ? static_cast<double>(frames - 101) * 1000.0 / Milliseconds(from, to) : 0.0;
}

void MeasureHeadlessFrames(BenchFigures& figures)
{
    const std::string replay = (fs::temp_directory_path() / "quorvex-sim-bench.replay").string();
    int64_t frames = 0;
    figures["autopilot_fps"] = RunnerFramesPerSecond(
        {"--data", BenchData(), "--route", "1", "--autopilot", "--frames", "40000", "--record", replay}, frames);
    figures["autopilot_frames"] = static_cast<double>(frames);
    figures["headless_fps"] = RunnerFramesPerSecond({"--data", BenchData(), "--verify", replay}, frames);
    fs::remove(replay);
}

void MeasureHeavyUpdate(BenchFigures& figures)
{
    sim::GameHost host;
    if (!StartHost(host, {BenchData()})) {
        return;
    }
    BeginBenchSession();
    HeavyScene scene;
    scene.Build();
    std::vector<double> frameMs;
    benchmark::RegisterBenchmark("world/heavy_update", [&](benchmark::State& state) {
        for (auto _ : state) {
            scene.Restore();
            const auto start = Clock::now();
            UpdateWorld(-800);
            const double ms = Milliseconds(start, Clock::now());
            frameMs.push_back(ms);
            state.SetIterationTime(ms / 1000.0);
        }
        state.counters["living_aliens"] = HeavyScene::LivingAliens();
    })->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::ClearRegisteredBenchmarks();
    figures["heavy_update_ms"] = Median(frameMs);
    EndSession();
}

double CpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Child: the heaviest frame through the game's OpenGL backend in a real window, unpaced.
BenchFigures ChildHeavyGlFrame()
{
    BenchFigures figures;
    sim::GameHost host;
    if (!StartHost(host, {BenchData(), sim::HostOptions::Window::fast})) {
        return figures;
    }
    BeginBenchSession();
    HeavyScene scene;
    scene.Build();
    displayState.minFrameMs = 0;
    platform::Renderer& renderer = *platform::Current().renderer;
    std::vector<double> frameMs;
    constexpr int frames = 200;
    const double processCpu = CpuSeconds(RUSAGE_SELF);
    for (int frame = 0; frame < frames; ++frame) {
        scene.Restore();
        const auto start = Clock::now();
        RunSessionFrame();
        renderer.Finish();
        frameMs.push_back(Milliseconds(start, Clock::now()));
    }
    figures["heavy_gl_frame_ms"] = Median(frameMs);
    if (const auto* gl = dynamic_cast<const platform::gl::GlRenderer*>(&renderer)) {
        figures["heavy_gl_frame_batches"] = gl->BatchesLastFrame();
        using Gl = platform::gl::GlRenderer;
        const Gl::FrameCounts& counts = gl->CountsLastFrame();
        const std::pair<const char*, Gl::Blending> blendings[] = {
            {"unblended", Gl::unblended}, {"normal", Gl::normal}, {"glow", Gl::glow}, {"other", Gl::otherBlend}};
        for (const auto& [name, blending] : blendings) {
            figures[std::string("heavy_pixels_") + name] = counts.pixels[blending];
            figures[std::string("heavy_quads_") + name] = counts.quads[blending];
            figures[std::string("heavy_runs_") + name] = counts.runs[blending];
        }
        figures["heavy_lines"] = counts.lines;
    }
    // The processor time of every thread, llvmpipe's included: the work, whatever else the
    // machine is doing.
    figures["heavy_gl_frame_cpu_ms"] = (CpuSeconds(RUSAGE_SELF) - processCpu) * 1000.0 / frames;
    EndSession();
    return figures;
}

// Child: from the program's start to the first frame of the main menu, in a real window.
BenchFigures ChildStartUp(Clock::time_point programStart)
{
    BenchFigures figures;
    sim::GameHost host;
    if (!StartHost(host, {QUORVEX_GAME_DATA, sim::HostOptions::Window::fast})) {
        return figures;
    }
    host.SetFrameHook([&] {
        if (figures.empty()) {
            figures["startup_ms"] = Milliseconds(programStart, Clock::now());
        }
        KDisplay::RequestQuit();
    });
    RunTopLevelFlow();
    host.SetFrameHook({});
    return figures;
}

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Child: the game's own frame loop, paced by the machine's clock, on the first level's opening
// (the title sliding in over the background and the ship): how much of a core it takes. In the
// real window llvmpipe's threads draw the frames on the processor too; with the recording
// renderer only the loop itself and its frame wait are left.
BenchFigures ChildPacedLoop(bool window)
{
    BenchFigures figures;
    sim::GameHost host;
    const auto where = window ? sim::HostOptions::Window::fast : sim::HostOptions::Window::none;
    if (!StartHost(host, {BenchData(), where, true})) {
        return figures;
    }
    BeginBenchSession();
    for (int frame = 0; frame < kSettleFrames; ++frame) {
        RunSessionFrame();
    }
    const auto start = Clock::now();
    const double processCpu = CpuSeconds(RUSAGE_SELF);
    const double threadCpu = ThreadCpuSeconds();
    int frames = 0;
    while (Milliseconds(start, Clock::now()) < kPacedMs && RunSessionFrame()) {
        ++frames;
    }
    const double seconds = Milliseconds(start, Clock::now()) / 1000.0;
    const std::string prefix = window ? "paced_window_" : "paced_headless_";
    figures[prefix + "cpu_percent"] = (CpuSeconds(RUSAGE_SELF) - processCpu) / seconds * 100.0;
    figures[prefix + "main_thread_cpu_percent"] = (ThreadCpuSeconds() - threadCpu) / seconds * 100.0;
    figures[prefix + "fps"] = frames / seconds;
    EndSession();
    return figures;
}

// Child: the main menu in the real window, paced by the machine's clock, as the player first
// sees it: how much of a core it takes, llvmpipe's threads included.
BenchFigures ChildPacedMenu()
{
    BenchFigures figures;
    sim::GameHost host;
    if (!StartHost(host, {QUORVEX_GAME_DATA, sim::HostOptions::Window::fast, true})) {
        return figures;
    }
    int frames = 0;
    Clock::time_point start{};
    double processCpu = 0.0;
    host.SetFrameHook([&] {
        ++frames;
        if (frames == kSettleFrames) {
            start = Clock::now();
            processCpu = CpuSeconds(RUSAGE_SELF);
        } else if (frames > kSettleFrames && Milliseconds(start, Clock::now()) >= kPacedMs) {
            const double seconds = Milliseconds(start, Clock::now()) / 1000.0;
            figures["paced_menu_cpu_percent"] = (CpuSeconds(RUSAGE_SELF) - processCpu) / seconds * 100.0;
            figures["paced_menu_fps"] = (frames - kSettleFrames) / seconds;
            KDisplay::RequestQuit();
        }
    });
    RunTopLevelFlow();
    host.SetFrameHook({});
    return figures;
}

int RunChild(const std::string& mode, const char* results, Clock::time_point programStart)
{
    BenchFigures figures;
    if (mode == "gl") {
        figures = ChildHeavyGlFrame();
    } else if (mode == "startup") {
        figures = ChildStartUp(programStart);
    } else if (mode == "paced-window") {
        figures = ChildPacedLoop(true);
    } else if (mode == "paced-menu") {
        figures = ChildPacedMenu();
    } else if (mode == "paced-headless") {
        figures = ChildPacedLoop(false);
    }
    WriteFigures(results, figures);
    return figures.empty() ? 1 : 0;
}

// Runs this program again as a child in the given mode, with the environment given.
BenchFigures RunChild(const std::string& mode, const std::vector<std::pair<std::string, std::string>>& environment)
{
    const std::string results = (fs::temp_directory_path() / ("quorvex-sim-bench-" + mode + ".txt")).string();
    fs::remove(results);
    const pid_t child = fork();
    if (child == 0) {
        setenv(kChildMode, mode.c_str(), 1);
        setenv(kChildResults, results.c_str(), 1);
        for (const auto& [name, value] : environment) {
            setenv(name.c_str(), value.c_str(), 1);
        }
        execl("/proc/self/exe", "sim_bench", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const BenchFigures figures = ReadFigures(results);
    fs::remove(results);
    return figures;
}

// The reference program's processor time, with the environment given.
BenchFigures RunReference(const std::vector<std::pair<std::string, std::string>>& environment)
{
    const std::string program = (ProgramFolder() / "one_quad_reference").string();
    const std::string output = (fs::temp_directory_path() / "quorvex-one-quad.txt").string();
    const pid_t child = fork();
    if (child == 0) {
        for (const auto& [name, value] : environment) {
            setenv(name.c_str(), value.c_str(), 1);
        }
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        const std::string seconds = std::to_string(kPacedMs / 1000.0);
        execl(program.c_str(), "one_quad_reference", seconds.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    BenchFigures figures = ReadFigures(output);
    fs::remove(output);
    return figures;
}

double LoadAverage()
{
    double load = 0.0;
    std::ifstream("/proc/loadavg") >> load;
    return load;
}

// The reference, the paced menu and the light level one after the other, in rounds, on 2 and on
// all llvmpipe threads: medians of each, and the median of each round's ratio to the reference.
void MeasureAgainstReference(BenchFigures& figures, unsigned allThreads)
{
    const std::pair<std::string, unsigned> threadCounts[] = {{"2_threads", 2u}, {"all_threads", allThreads}};
    std::map<std::string, std::vector<double>> runs;
    std::vector<double> loads;
    for (int round = 0; round < kPacedRounds; ++round) {
        for (const auto& [name, threads] : threadCounts) {
            const std::vector<std::pair<std::string, std::string>> environment = {
                {"LP_NUM_THREADS", std::to_string(threads)}};
            loads.push_back(LoadAverage());
            const double reference = RunReference(environment)["cpu_percent"];
            const double menu = RunChild("paced-menu", environment)["paced_menu_cpu_percent"];
            const double level = RunChild("paced-window", environment)["paced_window_cpu_percent"];
            runs["one_quad_" + name + "_cpu_percent"].push_back(reference);
            runs["paced_menu_" + name + "_cpu_percent"].push_back(menu);
            runs["light_level_" + name + "_cpu_percent"].push_back(level);
            if (reference > 0.0) {
                runs["paced_menu_" + name + "_ratio"].push_back(menu / reference);
                runs["light_level_" + name + "_ratio"].push_back(level / reference);
            }
        }
    }
    for (const auto& [name, values] : runs) {
        figures[name] = Median(values);
    }
    figures["load_average_during_paced_runs"] = Median(loads);
}

void MeasureWindowed(BenchFigures& figures)
{
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "sim_bench: no DISPLAY: the window's figures are not measured\n");
        return;
    }
    const unsigned allThreads = std::max(1u, std::thread::hardware_concurrency());
    for (const auto& [name, threads] : {std::pair{std::string("2_threads"), 2u}, {"4_threads", 4u},
                                        {"all_threads", allThreads}}) {
        BenchFigures heavy = RunChild("gl", {{"LP_NUM_THREADS", std::to_string(threads)}});
        figures["heavy_gl_frame_" + name + "_ms"] = heavy["heavy_gl_frame_ms"];
        figures["heavy_gl_frame_" + name + "_cpu_ms"] = heavy["heavy_gl_frame_cpu_ms"];
        figures["heavy_gl_frame_batches"] = heavy["heavy_gl_frame_batches"];
        for (const auto& [figure, value] : heavy) {
            if (figure.rfind("heavy_pixels_", 0) == 0 || figure.rfind("heavy_quads_", 0) == 0 ||
                figure.rfind("heavy_runs_", 0) == 0 || figure == "heavy_lines") {
                figures[figure] = value;
            }
        }
    }
    figures["llvmpipe_all_threads"] = allThreads;
    std::vector<double> startUps;
    for (int run = 0; run < 5; ++run) {
        startUps.push_back(RunChild("startup", {})["startup_ms"]);
    }
    figures["startup_s"] = Median(startUps) / 1000.0;
    for (const auto& [name, value] : RunChild("paced-window", {{"LP_NUM_THREADS", "2"}})) {
        figures[name] = value;
    }
    MeasureAgainstReference(figures, allThreads);
}

void MeasurePacedHeadless(BenchFigures& figures)
{
    for (const auto& [name, value] : RunChild("paced-headless", {})) {
        figures[name] = value;
    }
}

// The runner playing the whole route in a process of its own: its peak resident memory.
void MeasurePeakMemory(BenchFigures& figures)
{
    const std::string runner = (ProgramFolder() / "quorvex-sim").string();
    const std::string data = BenchData();
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        execl(runner.c_str(), "quorvex-sim", "--data", data.c_str(), "--route", "1", "--autopilot", "--frames", "200000",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        figures["route_peak_memory_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    } else {
        std::fprintf(stderr, "sim_bench: %s did not finish the route\n", runner.c_str());
    }
}

std::string Summary(const BenchFigures& figures)
{
    std::ostringstream text;
    const std::string data = BenchData();
    text << "Simulation benchmarks on " << (data == QUORVEX_GAME_DATA ? "the game's levels" : "the test route")
         << " (" << data << ")\n";
    const Target targets[] = {
        {"world update, heaviest frame", "heavy_update_ms", "ms", 0.1, true},
        {"headless frames per second, real levels", "headless_fps", "fps", 50000, false},
        {"heaviest frame via OpenGL, 2 llvmpipe threads", "heavy_gl_frame_2_threads_ms", "ms", 14, true},
        {"heaviest frame via OpenGL, 4 llvmpipe threads", "heavy_gl_frame_4_threads_ms", "ms", 14, true},
        {"heaviest frame via OpenGL, all threads", "heavy_gl_frame_all_threads_ms", "ms", 14, true},
        {"start-up to the first main-menu frame", "startup_s", "s", 0.5, true},
        {"peak memory of a whole route", "route_peak_memory_mb", "MB", 150, true},
        {"paced loop, light scene (the loop and its wait)", "paced_headless_cpu_percent", "%", 15, true},
        {"paced loop, light scene, window's main thread", "paced_window_main_thread_cpu_percent", "%", 15, true},
        {"paced loop, light scene, window, with llvmpipe", "paced_window_cpu_percent", "%", 15, true},
        {"paced main menu / one quad, 2 llvmpipe threads", "paced_menu_2_threads_ratio", "x", 0.75, true},
        {"paced main menu / one quad, all threads", "paced_menu_all_threads_ratio", "x", 0.75, true},
        {"light level / one quad, 2 llvmpipe threads", "light_level_2_threads_ratio", "x", 1.0, true},
        {"light level / one quad, all threads", "light_level_all_threads_ratio", "x", 1.0, true},
    };
    for (const Target& target : targets) {
        text << TargetReport(figures, target);
    }
    char line[768];
    const auto figure = [&](const char* name) { return figures.count(name) ? figures.at(name) : 0.0; };
    std::snprintf(line, sizeof line,
                  "  (the headless figure replays the autopilot's run of route 1, %.0f frames; with the autopilot\n"
                  "   deciding every frame as well the runner makes %.0f frames per second. The paced loops ran at\n"
                  "   %.1f and %.1f frames per second, the window with 2 llvmpipe threads; all threads are %.0f.\n"
                  "   The heaviest frame took %.1f ms of processor time on 2 threads and %.1f ms on all of them.)\n",
                  figure("autopilot_frames"), figure("autopilot_fps"), figure("paced_headless_fps"),
                  figure("paced_window_fps"), figure("llvmpipe_all_threads"), figure("heavy_gl_frame_2_threads_cpu_ms"),
                  figure("heavy_gl_frame_all_threads_cpu_ms"));
    text << line;
    std::snprintf(line, sizeof line,
                  "  (processor time in %% of a core, all threads, medians of %d interleaved rounds at a load\n"
                  "   average of %.1f: one quad %.1f / %.1f, main menu %.1f / %.1f, light level %.1f / %.1f, on 2 /\n"
                  "   all threads. The heaviest frame took %.1f ms on 4 threads, %.1f ms of processor time, in %.0f\n"
                  "   batches of quads and lines.)\n",
                  kPacedRounds, figure("load_average_during_paced_runs"), figure("one_quad_2_threads_cpu_percent"),
                  figure("one_quad_all_threads_cpu_percent"), figure("paced_menu_2_threads_cpu_percent"),
                  figure("paced_menu_all_threads_cpu_percent"), figure("light_level_2_threads_cpu_percent"),
                  figure("light_level_all_threads_cpu_percent"), figure("heavy_gl_frame_4_threads_ms"),
                  figure("heavy_gl_frame_4_threads_cpu_ms"), figure("heavy_gl_frame_batches"));
    text << line;
    std::snprintf(line, sizeof line,
                  "  (what the heaviest frame draws, by blend: unblended %.0f pixels in %.0f quads and %.0f runs;\n"
                  "   normal %.0f pixels, %.0f quads, %.0f runs; glow (added) %.0f pixels, %.0f quads, %.0f runs;\n"
                  "   %.0f lines. The frame has 480000 pixels; bench/sim/README says why each is drawn.)\n",
                  figure("heavy_pixels_unblended"), figure("heavy_quads_unblended"), figure("heavy_runs_unblended"),
                  figure("heavy_pixels_normal"), figure("heavy_quads_normal"), figure("heavy_runs_normal"),
                  figure("heavy_pixels_glow"), figure("heavy_quads_glow"), figure("heavy_runs_glow"),
                  figure("heavy_lines"));
    text << line;
    return text.str();
}

}  // namespace

int main(int argc, char** argv)
{
    const Clock::time_point programStart = Clock::now();
    if (const char* mode = std::getenv(kChildMode)) {
        return RunChild(mode, std::getenv(kChildResults), programStart);
    }
    benchmark::Initialize(&argc, argv);
    BenchFigures figures;
    MeasureHeavyUpdate(figures);
    MeasureHeadlessFrames(figures);
    MeasurePeakMemory(figures);
    MeasurePacedHeadless(figures);
    MeasureWindowed(figures);

    const fs::path folder = ProgramFolder() / "bench-results";
    fs::create_directories(folder);
    const std::string summary = Summary(figures);
    std::printf("\n%s", summary.c_str());
    std::ofstream(folder / "sim.txt") << summary;
    WriteFigures((folder / "sim-figures.txt").string(), figures);
    std::printf("Written to %s\n", (folder / "sim.txt").c_str());
    return 0;
}
