#pragma once

#include <gtest/gtest.h>

#include "graphics/KDisplay.h"
#include "graphics/KGraphic.h"
#include "input/KControls.h"
#include "platform/headless/HeadlessPlatform.h"
#include "system/KSystem.h"

// Headless backends installed and every engine state back at its start values.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture()
    {
        displayState = {};
        graphicsState = {};
        controlsState = {};
        systemState = {};
    }

    // The screen size set as window creation sets it, without opening anything.
    void UseScreen(int16_t width = 800, int16_t height = 600) { KGraphic::SetScreenSize(width, height, 16); }

    const std::vector<platform::headless::DrawRecord>& Draws() const { return headless.renderer.Draws(); }

    platform::headless::HeadlessPlatform headless;
};
