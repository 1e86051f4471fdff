#include "GameFixture.h"

#include <cstring>
#include <set>

#include "PictureWriter.h"
#include "TestSounds.h"
#include "audio/AudioInstall.h"
#include "audio/KSample.h"
#include "audio/PlayMusic.h"
#include "audio/SoundGlobals.h"
#include "graphics/KGraphic.h"
#include "input/KControls.h"
#include "player/Bonuses.h"
#include "player/PlayerShip.h"
#include "session/Background.h"
#include "session/LevelFile.h"
#include "session/Session.h"
#include "session/SessionGlobals.h"
#include "session/SpriteCatalogue.h"
#include "shell/ShellGlobals.h"
#include "shell/SoundBank.h"
#include "system/KSystem.h"
#include "world/Playfield.h"
#include "world/WorldCounters.h"

namespace {

constexpr int kAlienPictures = 36;

// The files of the sound bank, each once.
const char* const kSoundFiles[] = {
    "insectexplo.wav", "simplealienhit.ogg", "explowolf.wav", "snakedead.ogg", "wavestart.ogg",
    "shot.wav", "fireballhit.wav", "explowe.ogg", "elephantevil.ogg", "mante.wav", "killship.ogg",
    "firewolf.ogg", "eyegloup.wav", "firesnake.wav", "laser.wav", "laserguntiny2.ogg", "missile.ogg",
    "tir2.ogg", "weirdxplo.ogg", "oeuf.wav", "alert.ogg", "worm.ogg", "flyshot.ogg", "birth.ogg",
    "teleport.ogg", "gotbonus.wav", "teleportback.ogg", "elephant.ogg", "laserelph.ogg", "gameover.ogg",
    "electric.wav", "pump.ogg", "beaming.wav", "tchoo.wav", "fireball.wav", "octopus.wav",
    "razorlaser.ogg", "razor2.ogg",
};

void ResetAllGlobals()
{
    displayState = {};
    graphicsState = {};
    controlsState = {};
    ResetSessionGlobals();
    ResetWorldCounters();
    ResetLevelModel();
    backgroundScroll = {};
    shellGlobals = {};
    bonusDropTable = {};
    spriteCatalogue.alienLife = {};
}

void WriteTga(const GameFolder& folder, const std::string& gamePath, int width, int height)
{
    const std::string path = folder.PathOf(gamePath);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WritePicture(path.c_str(), PictureType::Tga, MakeQuadrants(width, height, false), true);
}

void WriteSprites(const GameFolder& folder)
{
    std::string ini = "[ALIENSGFX]\r\n";
    for (int n = 1; n <= kAlienPictures; ++n) {
        const std::string name = "alien" + std::to_string(n) + ".tga";
        WriteTga(folder, "data\\sprites\\" + name, 40, 40);
        ini += "A" + std::to_string(n) + "=" + name + "\r\n";
    }
    ini += "[SPRITES]\r\n";
    for (int kind = 2; kind <= 22; ++kind) {
        ini += "SP" + std::to_string(kind) + "=1\r\n";
        ini += "LIFE" + std::to_string(kind) + "=" + std::to_string(kind == 22 ? 2000 : 3) + "\r\n";
    }
    folder.WriteText("data\\sprites\\sprites.ini", ini);
}

}  // namespace

GameFixture::GameFixture()
{
    ResetAllGlobals();
    InstallVirtualAudioDevice();
    display = std::make_unique<KDisplay>();
    display->CreateGameWindow(800, 600, 16, true, "Quorvex tests");
    WritePicture("data\\gfx\\shippy.tga", 46, 210);
    WritePicture("data\\gfx\\bar1.tga", 800, 120);
    WritePicture("data\\gfx\\weapons.tga", 512, 512);
    for (const char* scene : {"jungle", "marine", "water", "volcano", "lava"}) {
        WritePicture(std::string("data\\gfx\\") + scene + ".tga", 64, 64);
    }
    for (int32_t kind = 0; kind < kBonusKindCount; ++kind) {
        WritePicture(BonusPicturePath(kind), 30, 30);
    }
    WriteSprites(folder);
    mainFont = std::make_unique<KFont>(KSystem::MakePath("data\\gfx\\trebuchet.tga"), TrebuchetCharTable);
    shellGlobals.MainFont = mainFont.get();
}

GameFixture::~GameFixture()
{
    headless.window.SetFrameHook({});
    session.playerShip.reset();
    session.playfield.reset();
    FreeSoundBank();
    FreeSpriteCatalogue();
    delete musicGlobals.CurrentMusic;
    musicGlobals = {};
    shellGlobals = {};
    mainFont.reset();
    display.reset();
    ResetAllGlobals();
}

void GameFixture::LoadSounds()
{
    const auto pcm = testsounds::TonePcm({1, 22050, 0.3, 440.0, 0.3, 0.0});
    for (const char* file : kSoundFiles) {
        const bool ogg = std::strstr(file, ".ogg") != nullptr;
        const auto bytes = ogg ? testsounds::OggFileBytes(pcm, 1, 22050) : testsounds::WaveFileBytes(pcm, 1, 22050);
        folder.WriteBytes(std::string("data\\audio\\") + file, std::as_bytes(std::span(bytes)));
    }
    LoadSoundBank();
}

void GameFixture::CreateSessionObjects()
{
    LoadSpriteCatalogue();
    session.playfield = std::make_unique<Playfield>();
    session.playerShip = std::make_unique<PlayerShip>();
}

PlayerShip& GameFixture::Ship()
{
    return *session.playerShip;
}

Playfield& GameFixture::Field()
{
    return *session.playfield;
}

std::string GameFixture::WriteLevel(const std::string& gamePath, const LevelData& level)
{
    const std::vector<std::byte> image = WriteLevelImage(level);
    folder.WriteBytes(gamePath, image);
    return folder.PathOf(gamePath);
}

void GameFixture::WriteRoute(int32_t route, const std::string& lines)
{
    std::string text = "[DATA]\r\n";
    std::size_t start = 0;
    while (start < lines.size()) {
        const std::size_t end = lines.find('\n', start);
        text += lines.substr(start, end - start) + "\r\n";
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    const char* file = route == 1 ? "data\\levels\\eagle\\levels.ini"
                                  : route == 2 ? "data\\levels\\levels.ini" : "data\\levels\\dragon\\levels.ini";
    folder.WriteText(file, text);
}

void GameFixture::WritePicture(const std::string& gamePath, int width, int height)
{
    WriteTga(folder, gamePath, width, height);
}

int GameFixture::RunFrames(int frames, const std::function<void(int)>& beforeFrame)
{
    int frame = 0;
    headless.window.SetFrameHook([&] {
        if (beforeFrame) {
            beforeFrame(frame + 1);
        }
    });
    if (beforeFrame) {
        beforeFrame(0);
    }
    for (; frame < frames; ++frame) {
        if (!RunSessionFrame()) {
            ++frame;
            break;
        }
    }
    headless.window.SetFrameHook({});
    return frame;
}

void GameFixture::Press(KKey key, bool down)
{
    headless.input.SetKey(KKeyScancode(key), down);
}

void GameFixture::SetMouse(int x, int y, bool button)
{
    headless.input.SetMouse(x, y, button);
}

PathSegment StraightSegment(double fromX, double fromY, double toX, double toY)
{
    const double dx = (toX - fromX) / 3.0;
    const double dy = (toY - fromY) / 3.0;
    return {0.0, fromX, fromY, fromX + dx, fromY + dy, toX, toY, fromX + 2.0 * dx, fromY + 2.0 * dy};
}

Alien AuthoredAlien(int32_t kind, float targetX, float targetY, float size)
{
    Alien alien;
    alien.kind = kind;
    alien.active = 1;
    alien.width = size;
    alien.height = size;
    alien.targetX = targetX;
    alien.targetY = targetY;
    return alien;
}

LevelData OneLayerLevel(std::initializer_list<Alien> aliens, PathSegment path, int32_t startTime, const char* name)
{
    LevelData level;
    level.layerCount = 1;
    std::strncpy(level.levelName.data(), name, level.levelName.size() - 1);
    LevelLayer& layer = level.layers[0];
    layer.startTime = startTime;
    layer.segmentCount = 1;
    layer.segments[0] = path;
    std::size_t slot = 0;
    for (const Alien& alien : aliens) {
        layer.aliens[slot++] = alien;
    }
    return level;
}
