#pragma once

#include <gtest/gtest.h>

#include <chrono>

#include "WaveOutput.h"

class KSample;

// The main of a test program that plays through OpenAL: makes the wave output before OpenAL's
// first call, points `output` at it and runs the tests.
int RunTestsWithWaveOutput(int argc, char** argv, int channels, WaveOutput*& output);

// Every test starts from the initial sound state with the game's own choice of device, which
// must take OpenAL's wave backend.
class OpenAlDeviceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void WaitWhilePlaying(KSample& sound, std::chrono::milliseconds limit = std::chrono::seconds(30));
};
