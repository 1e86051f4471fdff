#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "GameFolder.h"
#include "graphics/KDisplay.h"
#include "graphics/KFont.h"

namespace platform::headless {
class HeadlessPlatform;
}
namespace platform::sdl {
class SdlPlatform;
}

// A game on the generated pictures and sounds, in a game folder of the test's own whose levels
// and dive paths the test writes itself: the window open (real or headless), the main font and
// the sound bank loaded, the virtual audio device installed. Every global the session, the world
// and the shell keep starts from its program-start value and is reset again afterwards.
class GeneratedDataFixture : public ::testing::Test {
protected:
    enum class Backend { RealWindow, Headless };

    explicit GeneratedDataFixture(const char* windowTitle, Backend backend = Backend::RealWindow);
    ~GeneratedDataFixture() override;

    // The frame the renderer last drew, RGBA, rows bottom first.
    std::vector<uint8_t> ReadFrame() const;
    // The number of different colours in a coarse grid over that frame: a window that shows the
    // scene, the ships and the aliens has many, a blank or stale one few.
    int ColoursOnScreen() const;

    GameFolder folder;
    std::unique_ptr<platform::sdl::SdlPlatform> sdl;
    std::unique_ptr<platform::headless::HeadlessPlatform> headless;
    KDisplay display;
    bool opened = false;
    std::unique_ptr<KFont> font;
};
