/*
 * Sets up a complete headless game for each test and takes it down again. The constructor resets
 * the globals, opens the window and fills the private game folder with pictures and sprite data;
 * sounds and session objects are left to LoadSounds and CreateSessionObjects. Voice, TimesPlayed
 * and IsSilent need the sounds loaded first, Ship and Field need the session objects. RunFrames
 * then steps the session loop while its callback sets the input through Press and SetMouse. The
 * free functions at the end build level data in memory, which WriteLevel turns into a file.
 */
#include "GameFixture.h"

#include <cstring>
#include <stdexcept>

#include "PictureWriter.h"
#include "TestSounds.h"
#include "audio/AudioInstall.h"
#include "audio/KSample.h"
#include "audio/PlayMusic.h"
#include "audio/SoundGlobals.h"
#include "audio/VolumeLaw.h"
#include "platform/headless/VirtualAudio.h"
#include "platform/headless/VirtualAudioSample.h"
#include "graphics/KGraphic.h"
#include "input/KControls.h"
#include "player/Bonuses.h"
#include "player/ControlBindings.h"
#include "player/PlayerShip.h"
#include "session/Background.h"
#include "session/LevelFile.h"
#include "session/Session.h"
#include "session/SessionGlobals.h"
#include "session/SpriteCatalogue.h"
#include "shell/ShellGlobals.h"
#include "shell/SoundBank.h"
#include "system/KSystem.h"
#include "world/KamikazePaths.h"
#include "world/Playfield.h"
#include "world/WorldCounters.h"

// Row order is part of the contract: Voice takes the index of a row as the index of the virtual
// sample, so row i must describe the i-th sample loaded. A file may serve several rows, such as
// fireball.wav for three entries, and each row still counts as a sample of its own.
const BankRow kSoundBankTable[kSoundBankSize] = {
    {&SoundBank::insectexplo, "insectexplo.wav", 70, false},
    {&SoundBank::simplealienhit, "simplealienhit.ogg", 70, false},
    {&SoundBank::explowolf, "explowolf.wav", 70, false},
    {&SoundBank::snakedead, "snakedead.ogg", 70, false},
    {&SoundBank::wavestart, "wavestart.ogg", 70, false},
    {&SoundBank::shot, "shot.wav", 50, false},
    {&SoundBank::fireballhit, "fireballhit.wav", 40, false},
    {&SoundBank::explowe, "explowe.ogg", 75, false},
    {&SoundBank::elephantevil, "elephantevil.ogg", 100, false},
    {&SoundBank::mante, "mante.wav", 75, false},
    {&SoundBank::mante80, "mante.wav", 80, false},
    {&SoundBank::killship, "killship.ogg", 50, false},
    {&SoundBank::firewolf, "firewolf.ogg", 75, false},
    {&SoundBank::eyegloup, "eyegloup.wav", 85, false},
    {&SoundBank::firesnake, "firesnake.wav", 50, false},
    {&SoundBank::laser, "laser.wav", 70, false},
    {&SoundBank::laserguntiny2, "laserguntiny2.ogg", 60, false},
    {&SoundBank::missile, "missile.ogg", 70, false},
    {&SoundBank::tir2, "tir2.ogg", 45, false},
    {&SoundBank::weirdxplo, "weirdxplo.ogg", 95, false},
    {&SoundBank::oeuf, "oeuf.wav", 65, false},
    {&SoundBank::alert, "alert.ogg", 80, false},
    {&SoundBank::worm, "worm.ogg", 80, false},
    {&SoundBank::flyshot, "flyshot.ogg", 60, false},
    {&SoundBank::birth, "birth.ogg", 70, false},
    {&SoundBank::teleport, "teleport.ogg", 80, false},
    {&SoundBank::gotbonus, "gotbonus.wav", 50, false},
    {&SoundBank::teleportback, "teleportback.ogg", 80, false},
    {&SoundBank::elephant, "elephant.ogg", 100, false},
    {&SoundBank::laserelph, "laserelph.ogg", 90, false},
    {&SoundBank::gameover, "gameover.ogg", 100, false},
    {&SoundBank::electric, "electric.wav", 0, true},
    {&SoundBank::pump, "pump.ogg", 0, true},
    {&SoundBank::beaming, "beaming.wav", 0, true},
    {&SoundBank::tchoo, "tchoo.wav", 0, true},
    {&SoundBank::fireball1, "fireball.wav", 40, false},
    {&SoundBank::fireball2, "fireball.wav", 40, false},
    {&SoundBank::fireball3, "fireball.wav", 40, false},
    {&SoundBank::octopus, "octopus.wav", 0, true},
    {&SoundBank::razorlaser, "razorlaser.ogg", 0, true},
    {&SoundBank::razor2, "razor2.ogg", 80, false},
};

namespace {

constexpr int kAlienPictures = 36;

// Runs at both ends of a fixture's life, so a test neither inherits state nor leaves any behind.
void ResetAllGlobals()
{
    displayState = {};
    graphicsState = {};
    controlsState = {};
    controlBindings = DefaultBindings();
    ResetSessionGlobals();
    ResetWorldCounters();
    ResetLevelModel();
    backgroundScroll = {};
    shellGlobals = {};
    bonusDropTable = {};
    spriteCatalogue.alienLife = {};
    // Goes over the whole array and not just the first kamikazePathCount entries, so a path is
    // freed whatever the count says.
    for (KamikazePath& path : kamikaze.kamikazePaths) {
        path.FreePath();
    }
    kamikaze.kamikazePathCount = 0;
}

// A picture of the type its name says.
void WritePictureFile(const GameFolder& folder, const std::string& gamePath, int width, int height)
{
    const std::string path = folder.PathOf(gamePath);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WritePicture(path.c_str(), PictureTypeFromPath(path.c_str()), MakeQuadrants(width, height, false), true);
}

// Writes the pictures and the sprites.ini that names them. Each kind from 2 to 22 gets an SP and a
// LIFE line: kind 2 gives SP2=1 and LIFE2=3, while kind 22 gets a life of 2000.
void WriteSprites(const GameFolder& folder)
{
    std::string ini = "[ALIENSGFX]\r\n";
    for (int n = 1; n <= kAlienPictures; ++n) {
        const std::string name = "alien" + std::to_string(n) + ".tga";
        WritePictureFile(folder, "data\\sprites\\" + name, 40, 40);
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
    // The folder and headless members are already constructed here, so game paths resolve inside
    // the test's own folder from the first write on.
    ResetAllGlobals();
    audio = &InstallVirtualAudioDevice();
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
    // The order matters from here on: the hook goes first so that nothing calls back into the
    // test, the session objects go before the sounds and sprites, and shellGlobals drops its raw
    // font pointer before mainFont is freed. The globals are reset last, while folder and headless
    // still exist.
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
    for (const BankRow& row : kSoundBankTable) {
        // The extension decides the encoding of the one shared tone. A file named by several rows
        // is just written again with the same bytes.
        const char* file = row.file;
        const bool ogg = std::strstr(file, ".ogg") != nullptr;
        const auto bytes = ogg ? testsounds::OggFileBytes(pcm, 1, 22050) : testsounds::WaveFileBytes(pcm, 1, 22050);
        folder.WriteBytes(std::string("data\\audio\\") + file, std::as_bytes(std::span(bytes)));
    }
    LoadSoundBank();
    // Guards the index mapping Voice relies on. A failed ASSERT returns from this method only, so
    // the calling test carries on unless it checks for the failure.
    ASSERT_EQ(audio->Samples().size(), static_cast<std::size_t>(kSoundBankSize));
}

const platform::VirtualSampleVoice& GameFixture::Voice(const Sound& sound) const
{
    for (std::size_t i = 0; i < std::size(kSoundBankTable); ++i) {
        // Entries are matched by address, so the argument must be a member of soundBank itself; a
        // copy of one ends in the exception below.
        if (&(soundBank.*kSoundBankTable[i].entry) == &sound) {
            return *audio->Samples().at(i);
        }
    }
    throw std::invalid_argument("not a sound bank entry");
}

int GameFixture::TimesPlayed(const Sound& sound) const
{
    return Voice(sound).TimesPlayed();
}

bool GameFixture::IsSilent(const Sound& sound) const
{
    // Looks at the volume and not at playback: a stopped voice with an audible volume is not
    // silent.
    return Voice(sound).Attenuation() == VolumeAttenuationFor(100, 0);
}

void GameFixture::CreateSessionObjects()
{
    // Calling this again replaces both objects, and references taken earlier from Ship() or
    // Field() then dangle.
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
        // For the last line without a newline, end is npos and substr stops at the end of the
        // text. So "a\nb" becomes "a\r\nb\r\n", and an empty string leaves just the [DATA] header.
        text += lines.substr(start, end - start) + "\r\n";
        // Without this break, npos + 1 would wrap to 0 and the loop would start over for good.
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
    WritePictureFile(folder, gamePath, width, height);
}

int GameFixture::RunFrames(int frames, const std::function<void(int)>& beforeFrame)
{
    int frame = 0;
    // The hook runs within frame number frame and prepares the next one, hence the + 1. Frame 0
    // has no hook before it and gets its call directly below. With frames = 3 the callback sees 0,
    // 1, 2 and finally 3, although no frame 3 runs.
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
            // The break skips the loop's increment, so the frame that ended the session is counted
            // here.
            ++frame;
            break;
        }
    }
    // The hook captures frame and beforeFrame by reference, so it must not outlive this call.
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
    // The control points sit at one and two thirds of the way, which makes a cubic Bezier run
    // evenly along the line. The end point comes before the second control point: (0, 0) to (300,
    // 600) gives 100, 200, then 300, 600, then 200, 400.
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
    // Copies one character less than the array holds, so a long name is cut and the last element
    // keeps its initial value.
    std::strncpy(level.levelName.data(), name, level.levelName.size() - 1);
    LevelLayer& layer = level.layers[0];
    layer.startTime = startTime;
    layer.segmentCount = 1;
    layer.segments[0] = path;
    std::size_t slot = 0;
    for (const Alien& alien : aliens) {
        // The list must fit into layer.aliens; slots after it keep their defaults.
        layer.aliens[slot++] = alien;
    }
    return level;
}
