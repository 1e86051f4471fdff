#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"

// A headless machine and a game folder of its own under the temporary folder; the shell's
// globals start from program start.
class ShellFixture : public ::testing::Test {
protected:
    ShellFixture();
    ~ShellFixture() override;

    // The absolute path of a game path such as "data\fullscreen.stt".
    std::string PathOf(const std::string& gamePath) const;
    void WriteBytes(const std::string& gamePath, const std::vector<unsigned char>& bytes) const;
    // The file's bytes; empty when it does not exist.
    std::vector<unsigned char> ReadBytes(const std::string& gamePath) const;
    bool Exists(const std::string& gamePath) const;
    // The generated data set and resources of the build, linked into the game folder (whose
    // "data" stays a folder of its own, so settings written there stay out of the build).
    void UseGameData() const;
    // A second temporary folder, removed with the fixture.
    std::filesystem::path MakeFolder(const char* name);

    platform::headless::HeadlessPlatform headless;
    std::filesystem::path root;
};
