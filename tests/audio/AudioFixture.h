#pragma once

#include <gtest/gtest.h>

#include "TestSounds.h"
#include "audio/AudioInstall.h"
#include "audio/KSample.h"
#include "audio/PlayMusic.h"
#include "audio/SoundGlobals.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/VirtualAudio.h"

// Every test starts from the initial sound state on the virtual device, with the headless
// backends (a hand-moved clock, recorded dialogs) and a folder for the files it writes.
class VirtualAudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        soundGlobals = {};
        musicGlobals = {};
        device = &InstallVirtualAudioDevice();
    }

    void TearDown() override
    {
        delete musicGlobals.CurrentMusic;
        musicGlobals = {};
        EXPECT_EQ(soundGlobals.SoundObjectCount, 0) << "a sound object outlived its test";
    }

    std::string WriteSound(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const auto path = folder / name;
        testsounds::WriteFile(path, bytes);
        return path.string();
    }

    platform::headless::HeadlessPlatform headless;
    platform::headless::ManualClock& clock = headless.clock;
    platform::VirtualAudio* device = nullptr;
    testsounds::TempFolder folder;
};
