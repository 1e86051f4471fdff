// Session figures: the cost of one whole game frame on the headless backends with a crowded
// field, and the size of the session's fixed pools.
#include <benchmark/benchmark.h>

#include <memory>

#include "GameFolder.h"
#include "PictureWriter.h"
#include "audio/AudioInstall.h"
#include "graphics/FontTables.h"
#include "graphics/KDisplay.h"
#include "graphics/KFont.h"
#include "platform/headless/HeadlessPlatform.h"
#include "player/Bonuses.h"
#include "player/PlayerShip.h"
#include "session/LevelModel.h"
#include "session/LevelPreparation.h"
#include "session/Session.h"
#include "session/SessionGlobals.h"
#include "session/SpriteCatalogue.h"
#include "shell/ShellGlobals.h"
#include "system/KSystem.h"
#include "world/Playfield.h"

namespace {

void WritePictureAt(const GameFolder& folder, const std::string& gamePath, int width, int height)
{
    const std::string path = folder.PathOf(gamePath);
    // The game paths name nested folders, so these are created before the file is written.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WritePicture(path.c_str(), PictureType::Tga, MakeQuadrants(width, height, false), true);
}

// Every slot of every layer holds an alien resting in the formation; the effect pools are full.
void CrowdTheField()
{
    LevelData& level = levelModel.levelData;
    level.layerCount = kLayersPerLevel;
    levelModel.layerCount = kLayersPerLevel;
    levelModel.levelClock = -1.0f;
    for (int32_t i = 0; i < kLayersPerLevel; ++i) {
        LevelLayer& layer = level.layers[static_cast<std::size_t>(i)];
        layer.startTime = 0;
        // assign replaces the old points, so calling this before each frame does not lengthen the
        // path.
        layer.pathPoints.assign(100, PathPoint{400, 300, 180});
        for (int32_t j = 0; j < kAliensPerLayer; ++j) {
            Alien& alien = layer.aliens[static_cast<std::size_t>(j)];
            // Starts from a default alien, so nothing the last frame changed in the slot carries
            // over into the next one.
            alien = Alien{};
            alien.kind = 5;
            alien.active = 1;
            alien.freeFlight = 1;
            alien.state = 1;
            // Slots stand 24 apart and layers 8 apart, less than the 40 of an alien's size, so the
            // aliens overlap heavily. Slot 2 of layer 3 is at (68, 34).
            alien.x = alien.prevX = static_cast<float>(20 + 24 * j);
            alien.y = alien.prevY = static_cast<float>(10 + 8 * i);
            alien.width = alien.height = 40.0f;
            alien.hitPoints = alien.maxHitPoints = 1000.0f;
            alien.pulse = 1.0f;
            // Far beyond the 100 points given to the path above.
            alien.pathPos = 99999.0f;
            alien.frame = alien.firstFrame = alien.lastFrame = 1;
            alien.heading = 180.0f;
        }
    }
    Playfield& playfield = *session.playfield;
    for (Particle& particle : playfield.particles) {
        // Only slots whose life has run out are refilled, so calling this again tops the pool up
        // and leaves running effects as they are.
        if (particle.life <= 0.0f) {
            playfield.SpawnParticle(400, 300, particleSlowPuff);
        }
    }
    for (int i = 0; i < kEnemyBulletSlots; ++i) {
        if (playfield.enemyBullets[static_cast<std::size_t>(i)].life <= 0.0f) {
            playfield.SpawnEnemyBullet(static_cast<float>(i * 2 % 780), static_cast<float>(i % 200), 0.0f, 0.0f,
                                       bulletBlade);
        }
    }
}

void BM_CrowdedSessionFrame(benchmark::State& state)
{
    GameFolder folder;
    platform::headless::HeadlessPlatform headless;
    // Draws are not recorded here, which keeps the cost of storing them out of the frame time.
    headless.renderer.SetRecording(false);
    InstallVirtualAudioDevice();
    KDisplay display;
    display.CreateGameWindow(800, 600, 16, true, "bench");
    // The pictures and the sprite list are on disk before BeginSession runs.
    WritePictureAt(folder, "data\\gfx\\shippy.tga", 46, 210);
    WritePictureAt(folder, "data\\gfx\\weapons.tga", 512, 512);
    WritePictureAt(folder, "data\\gfx\\jungle.tga", 256, 256);
    WritePictureAt(folder, "data\\sprites\\a.tga", 40, 40);
    folder.WriteText("data\\sprites\\sprites.ini", "[ALIENSGFX]\r\nA1=a.tga\r\n[SPRITES]\r\nSP2=1\r\n");
    KFont font(KSystem::MakePath("data\\gfx\\trebuchet.tga"), TrebuchetCharTable);
    shellGlobals.MainFont = &font;
    BeginSession(1);
    for (auto _ : state) {
        // The field is refilled before each frame, because the frame just run may have used up
        // shots, bullets and particles. The pause keeps that work out of the measured time.
        state.PauseTiming();
        CrowdTheField();
        session.playerShip->power = 50.0f;  // bolts
        session.playerShip->firePressed = true;
        state.ResumeTiming();
        RunSessionFrame();
    }
    state.counters["aliens"] = kLayersPerLevel * kAliensPerLayer;
    // kAvgIterations divides the total by the number of iterations when the counter is reported.
    state.counters["drawsPerFrame"] = benchmark::Counter(static_cast<double>(headless.renderer.DrawCount()),
                                                         benchmark::Counter::kAvgIterations);
    EndSession();
    // Font is a local object whose address sits in shellGlobals, so the globals are cleared after
    // the session ends and before the font is destroyed.
    shellGlobals = {};
}
BENCHMARK(BM_CrowdedSessionFrame)->Unit(benchmark::kMicrosecond);

void BM_PoolSizes(benchmark::State& state)
{
    // The sizes are known at compile time; the loop is there because the library expects a
    // benchmark to iterate its state.
    for (auto _ : state) {
        benchmark::DoNotOptimize(sizeof(Playfield));
    }
    // sizeof covers the object itself, not heap memory its members may own.
    state.counters["playfieldBytes"] = sizeof(Playfield);
    state.counters["playerShipBytes"] = sizeof(PlayerShip);
    state.counters["levelModelBytes"] = sizeof(LevelModel);
}
BENCHMARK(BM_PoolSizes);

}  // namespace

BENCHMARK_MAIN();
