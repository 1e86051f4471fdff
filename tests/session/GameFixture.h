#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "GameFolder.h"
#include "graphics/KDisplay.h"
#include "graphics/KFont.h"
#include "input/KKey.h"
#include "platform/headless/HeadlessPlatform.h"
#include "session/LevelModel.h"

#include "shell/SoundBank.h"

class PlayerShip;
class Playfield;

namespace platform {
class VirtualAudio;
class VirtualSampleVoice;
}  // namespace platform

// The sound bank as the game must load it: entry, file, volume, continuous, in load order.
struct BankRow {
    Sound SoundBank::*entry;
    const char* file;
    int volume;
    bool continuous;
};
extern const BankRow kSoundBankTable[kSoundBankSize];

// A game on the headless backends with the virtual audio device, in a game folder of its own that
// holds small stand-in pictures of the sizes the game logic reads (ship 46 x 210, bonuses 30 x 30,
// alien pictures 40 x 40 except where a test says otherwise). Every global of the engine and of
// the game starts at its program-start value and is reset again afterwards.
class GameFixture : public ::testing::Test {
protected:
    GameFixture();
    ~GameFixture() override;

    // The sound bank, from short tones written for every file it loads.
    void LoadSounds();
    // The virtual voice behind a loaded sound bank entry.
    const platform::VirtualSampleVoice& Voice(const Sound& sound) const;
    int TimesPlayed(const Sound& sound) const;
    bool IsSilent(const Sound& sound) const;
    // The session's two objects, as a session start makes them, without starting a level.
    void CreateSessionObjects();
    PlayerShip& Ship();
    Playfield& Field();

    // A level file holding these layers (an absolute path is returned).
    std::string WriteLevel(const std::string& gamePath, const LevelData& level);
    // The levels.ini of a route, lines joined with CR LF.
    void WriteRoute(int32_t route, const std::string& lines);
    void WritePicture(const std::string& gamePath, int width, int height);

    // Frames of the session loop, each ended by its frame hook (which may set the next input).
    // Stops early when the session ends; returns the frames run.
    int RunFrames(int frames, const std::function<void(int)>& beforeFrame = {});

    void Press(KKey key, bool down = true);
    void SetMouse(int x, int y, bool button = false);

    GameFolder folder;
    platform::headless::HeadlessPlatform headless;
    platform::VirtualAudio* audio = nullptr;
    std::unique_ptr<KDisplay> display;
    std::unique_ptr<KFont> mainFont;
};

// A straight path from (x, fromY) to (x, toY), as one cubic segment.
PathSegment StraightSegment(double fromX, double fromY, double toX, double toY);

// An alien as the level editor stores it.
Alien AuthoredAlien(int32_t kind, float targetX, float targetY, float size = 40.0f);

// A level of one layer: the aliens on a path, starting when the level clock reaches startTime.
LevelData OneLayerLevel(std::initializer_list<Alien> aliens, PathSegment path, int32_t startTime,
                        const char* name = "Test");
