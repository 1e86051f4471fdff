#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "graphics/KDisplay.h"
#include "graphics/KGraphic.h"
#include "platform/Platform.h"
#include "platform/Renderer.h"
#include "platform/sdl/SdlPlatform.h"
#include "system/KSystem.h"

// The real SDL window with OpenGL, opened once for the whole suite (Xvfb with Mesa's llvmpipe).
class GlFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sdl = std::make_unique<platform::sdl::SdlPlatform>();
        display = std::make_unique<KDisplay>();
        opened = display->CreateGameWindow(800, 600, 16, true, "Quorvex tests");
    }
    static void TearDownTestSuite()
    {
        display.reset();
        sdl.reset();
        displayState = {};
    }
    void SetUp() override
    {
        ASSERT_TRUE(opened) << "no OpenGL window (is DISPLAY set?)";
        KGraphic::SetColor(1, 1, 1, 1);
        KGraphic::SetClearColor(0, 0, 0, 1);
        KGraphic::SetView(0, 0, 0, 1, true);
    }

    // The colour at screen pixel (x, y), origin top-left.
    std::array<int, 3> Pixel(int x, int y)
    {
        frame.resize(800 * 600 * 4);
        platform::Current().renderer->ReadPixels(frame.data());
        const uint8_t* p = &frame[((599 - y) * 800 + x) * 4];  // rows come bottom first
        return {p[0], p[1], p[2]};
    }

    static inline std::unique_ptr<platform::sdl::SdlPlatform> sdl;
    static inline std::unique_ptr<KDisplay> display;
    static inline bool opened = false;
    std::vector<uint8_t> frame;
};

// Colours compared within a small tolerance (blending rounds, JPEG is lossy).
#define EXPECT_RGB_NEAR(actual, r, g, b, tolerance)         \
    do {                                                    \
        const auto rgb_ = (actual);                         \
        EXPECT_NEAR(rgb_[0], (r), (tolerance)) << "red";    \
        EXPECT_NEAR(rgb_[1], (g), (tolerance)) << "green";  \
        EXPECT_NEAR(rgb_[2], (b), (tolerance)) << "blue";   \
    } while (0)
