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
    // A second temporary folder, removed with the fixture.
    std::filesystem::path MakeFolder(const char* name);

    platform::headless::HeadlessPlatform headless;
    std::filesystem::path root;
};
