#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "FramePacer.h"
#include "platform/headless/HeadlessPlatform.h"

class KDisplay;
class KFont;
class KGraphic;

namespace platform {
class Clock;
class Renderer;
}

namespace sim {

class WatchWindow;

// Where the frames go and what times them.
struct HostOptions {
    enum class Window {
        none,     // the recording renderer: as fast as the machine allows
        watched,  // a real window, shown at the game's pace (14 ms a frame in real time)
        fast,     // a real window, as fast as the machine draws (benchmarks)
    };
    std::string dataFolder;  // the "data" folder itself; empty: the one beside the executable
    Window window = Window::none;
    // The machine's steady clock instead of the manual one, so frames are paced as in the game
    // (benchmarks; runs are then no longer repeatable).
    bool realClock = false;
    uint32_t clockStart = 0;  // the manual clock's value when the game starts
    // The machine's audio device instead of the virtual one, with the frames held 14 ms apart in
    // real time (the game still runs on the manual clock), so the run is heard as it is played.
    bool sound = false;
    int musicVolume = 100;  // percent, as the options screen sets them
    int effectsVolume = 80;
};

// The engine and the parts of the game's start-up that a run needs, on the headless backends
// (or the real window when watching) with the virtual audio device and the manual clock. Every
// process-wide value of the game starts afresh, so several runs in one process play alike.
class GameHost {
public:
    GameHost();
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // The game's paths resolve against the data folder's parent. False, with the reason, when the
    // game cannot start.
    bool Start(const HostOptions& options, std::string& error);

    // Called at every frame end, and while the game waits for a key to be released.
    void SetFrameHook(std::function<void()> hook);
    uint64_t FramesPresented() const;

    platform::headless::ScriptedInput& Input() { return headless.input; }
    platform::headless::RecordingRenderer& Renderer() { return headless.renderer; }
    uint32_t ClockNow();

private:
    bool UseDataFolder(const std::string& dataFolder, std::string& error);
    void OnHeadlessFrameEnd();

    platform::headless::HeadlessPlatform headless;
    std::unique_ptr<WatchWindow> watchWindow;
    std::unique_ptr<platform::Renderer> watchRenderer;
    std::unique_ptr<platform::Clock> steadyClock;
    std::unique_ptr<KDisplay> display;
    std::unique_ptr<KGraphic> mouseCursor;
    std::unique_ptr<KFont> mainFont;
    bool started = false;
    std::function<void()> frameHook;
    bool pacedHeadless = false;
    uint64_t pacedFrames = 0;
    FramePacer pacer;
};

// Brings every process-wide value of the game back to program start.
void ResetGameGlobals();

// A game path such as "data\levels\levels.ini" as a relative path of this system.
std::filesystem::path NativeGamePath(const char* gamePath);

// Whether a data folder holds the levels of a route.
bool DataHasRoute(const std::string& dataFolder, int32_t route);

}  // namespace sim
