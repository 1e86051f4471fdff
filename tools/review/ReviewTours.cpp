#include "ReviewTours.h"

#include <algorithm>
#include <memory>
#include <string>

#include "Autopilot.h"
#include "SimRunner.h"
#include "player/PlayerShip.h"
#include "session/LevelModel.h"
#include "session/SessionGlobals.h"
#include "world/HeavyAliens.h"
#include "world/Playfield.h"

namespace review {

namespace {

using sim::FrameInput;
using sim::Screen;

constexpr int64_t kFrameLimit = 12000;  // a run that never reaches its shots ends here
constexpr int32_t kFinalBoss = 22;
constexpr int16_t kLastLevel = 24;      // every route ends with the leviathan's level

// One run of the game for the review: what it plays, what it does on top of the autopilot, and
// the moments it keeps.
class Tour {
public:
    virtual ~Tour() = default;
    virtual sim::GameSettings Game() const = 0;
    // The input of a frame (0-based), given the autopilot's.
    virtual FrameInput Input(int64_t /*frame*/, const FrameInput& pilot) { return pilot; }
    // After every presented frame (counted from 1): takes the shots; true when the run is done.
    virtual bool AfterFrame(int64_t frames, Screen screen, ReviewCamera& camera) = 0;

protected:
    // Frames the screen has been on show, counted at every presented frame.
    int64_t FramesOn(Screen screen)
    {
        framesOnScreen = screen == lastScreen ? framesOnScreen + 1 : 1;
        lastScreen = screen;
        return framesOnScreen;
    }

private:
    Screen lastScreen = Screen::menu;
    int64_t framesOnScreen = 0;
};

// The autopilot with a tour's input on top.
class TourPilot : public sim::Player {
public:
    explicit TourPilot(Tour& tour) : tour(tour) {}
    FrameInput InputFor(int64_t frame, Screen screen) override
    {
        return tour.Input(frame, autopilot.InputFor(frame, screen));
    }

private:
    Tour& tour;
    sim::Autopilot autopilot;
};

bool Between(int64_t frame, int64_t first, int64_t last)
{
    return frame >= first && frame <= last;
}

// How much the particles light the screen: many and fresh ones make a frame worth keeping.
float ParticleGlow()
{
    float sum = 0.0f;
    for (const Particle& particle : session.playfield->particles) sum += std::max(particle.life, 0.0f);
    return sum;
}

// The main menu, the options page and the route map, by the keyboard and the mouse.
class MenuTour : public Tour {
public:
    sim::GameSettings Game() const override { return {.route = 2, .fromMenu = true}; }

    FrameInput Input(int64_t frame, const FrameInput&) override
    {
        FrameInput input{.mouseX = 620, .mouseY = 400};
        if (Between(frame, 50, 52)) input.keys = sim::keyDown;           // to Options
        if (Between(frame, 58, 59)) input.keys = sim::keyReturn;
        if (frame >= 80) input.mouseX = 470, input.mouseY = 336;          // by the effects slider
        if (Between(frame, 100, 103)) input = {.mouseX = 730, .mouseY = 550, .keys = sim::keyMouseButton};  // Back
        if (Between(frame, 120, 122)) input.keys = sim::keyUp;           // to Play
        if (Between(frame, 130, 131)) input.keys = sim::keyReturn;
        if (frame >= 180) input.mouseX = 400, input.mouseY = 300;         // the tiger route
        return input;
    }

    bool AfterFrame(int64_t frames, Screen, ReviewCamera& camera) override
    {
        if (frames == 46) camera.Take("01-menu", "Main menu");
        if (frames == 92) camera.Take("02-options", "Options");
        if (frames == 230) camera.Take("03-routes", "Route map");
        return frames >= 230;
    }
};

// The Controls page, opened from the options by the keyboard, with fire's other key lit and
// waiting for a new key.
class ControlsTour : public Tour {
public:
    sim::GameSettings Game() const override { return {.route = 2, .fromMenu = true}; }

    FrameInput Input(int64_t frame, const FrameInput&) override
    {
        FrameInput input{.mouseX = 760, .mouseY = 480};  // still, and over nothing
        if (Between(frame, 50, 52)) input.keys = sim::keyDown;  // to Options
        if (Between(frame, 58, 59)) input.keys = sim::keyReturn;
        for (const int64_t at : {80, 86, 92})                    // down to the Controls button
            if (Between(frame, at, at + 2)) input.keys = sim::keyDown;
        if (Between(frame, 98, 99)) input.keys = sim::keyReturn;
        for (const int64_t at : {130, 136, 142, 148})            // down to fire
            if (Between(frame, at, at + 2)) input.keys = sim::keyDown;
        if (Between(frame, 154, 156)) input.keys = sim::keyRight;
        if (Between(frame, 162, 163)) input.keys = sim::keyReturn;
        return input;
    }

    bool AfterFrame(int64_t frames, Screen, ReviewCamera& camera) override
    {
        if (frames == kShot) camera.Take("04-controls", "Controls, a key waited for");
        return frames >= kShot;
    }

private:
    static constexpr int64_t kShot = 195;  // while the blinking "press a key" shows
};

// A route's first level, with its title, play and the busiest explosion, then one of the
// screens that interrupt a game.
class SceneTour : public Tour {
public:
    enum class Then { nothing, pause, gameOver };
    static constexpr int64_t kInterruptAt = 1000;

    SceneTour(int16_t route, std::string scene, Then then) : route(route), scene(std::move(scene)), then(then) {}

    sim::GameSettings Game() const override { return {.route = route, .seed = 1000u * route}; }

    // P for one frame pauses, and again once the pause is taken; the game over waits untouched.
    FrameInput Input(int64_t frame, const FrameInput& pilot) override
    {
        FrameInput input = pilot;
        if (then == Then::pause && frame == kInterruptAt) input.keys = sim::keyP;
        if (then == Then::pause && paused) input.keys = pauseShot ? sim::keyP : 0;
        if (then == Then::gameOver && frame > kInterruptAt) input.keys = 0;
        return input;
    }

    bool AfterFrame(int64_t frames, Screen screen, ReviewCamera& camera) override
    {
        const int64_t on = FramesOn(screen);
        const std::string name = "scene-" + scene;
        if (frames == 60) camera.Take(name + "-title", "Level title, " + scene);
        const float glow = ParticleGlow();
        if (Between(frames, 300, 990) && glow > busiest) {
            busiest = glow;
            camera.Retake(name + "-explosion", "Explosions, " + scene);
        }
        if (frames == 990) camera.Take(name, "Play, " + scene);
        if (then == Then::nothing) return frames >= 990;
        if (then == Then::gameOver && frames == kInterruptAt) session.playerShip->power = 0.0f;
        if (screen == Screen::pause) {
            paused = true;
            if (on == 70) {
                camera.Take("scene-pause", "Pause");
                pauseShot = true;
            }
        }
        if (screen == Screen::gameOver && on == 60) {
            camera.Take("scene-game-over", "Game over");
            return true;
        }
        return pauseShot && screen == Screen::session;
    }

private:
    int16_t route;
    std::string scene;
    Then then;
    float busiest = 0.0f;
    bool paused = false;
    bool pauseShot = false;
};

// The leviathan at its busiest while it fights, then its death (paid out as a shot would).
class BossTour : public Tour {
public:
    sim::GameSettings Game() const override { return {.route = 1, .level = kLastLevel, .seed = 77}; }

    bool AfterFrame(int64_t, Screen, ReviewCamera& camera) override
    {
        if (killedAt > 0) {
            if (++killedAt == kExplosionShotAfter) camera.Take("scene-boss-explosion", "The final boss blows up");
            return killedAt >= kExplosionShotAfter;
        }
        Alien* boss = FindLivingAlienOfKind(kFinalBoss);
        if (boss == nullptr || boss->y < 0.0f) return false;
        ++bossFrames;
        const bool whole = boss->x >= 0.0f && boss->x + boss->width <= 800.0f && boss->y + boss->height <= 540.0f;
        if (whole && bossFrames > 120 && ParticleGlow() > busiest) {
            busiest = ParticleGlow();
            camera.Retake("scene-boss", "The final boss");
        }
        if (bossFrames >= kFightFrames && whole) {
            boss->active = 0;
            session.playerShip->DestroyAlien(boss);
            killedAt = 1;
        }
        return false;
    }

private:
    static constexpr int64_t kFightFrames = 700;
    static constexpr int64_t kExplosionShotAfter = 14;
    int64_t bossFrames = 0;
    int64_t killedAt = 0;
    float busiest = -1.0f;
};

// The tiger route's last level skipped (N and L held together; the leviathan waiting in its
// queue, which holds every level open, is taken out first), and the congratulations after it.
class EndTour : public Tour {
public:
    sim::GameSettings Game() const override { return {.route = 2, .level = kLastLevel, .seed = 5}; }

    FrameInput Input(int64_t frame, const FrameInput& pilot) override
    {
        FrameInput input = pilot;
        if (Between(frame, 60, 62)) input.keys = sim::keyN | sim::keyL;
        return input;
    }

    bool AfterFrame(int64_t frames, Screen screen, ReviewCamera& camera) override
    {
        if (frames == 59) {
            if (Alien* boss = FindLivingAlienOfKind(kFinalBoss)) boss->active = 0;
        }
        if (screen == Screen::congratulations && FramesOn(screen) == 200) {
            camera.Take("scene-congratulations", "Congratulations");
            return true;
        }
        return false;
    }
};

bool Play(Tour& tour, const std::string& dataFolder, ReviewCamera& camera, std::string& error)
{
    sim::SimOptions options;
    options.game = tour.Game();
    options.dataFolder = dataFolder;
    options.frames = kFrameLimit;
    options.window = true;
    options.unpacedWindow = true;
    sim::SimRunner runner(options);
    runner.SetPlayer(std::make_unique<TourPilot>(tour));
    bool finished = false;
    runner.SetFrameObserver([&](int64_t frames) {
        if (tour.AfterFrame(frames, runner.CurrentScreen(), camera)) {
            finished = true;
            runner.Stop();
        }
    });
    if (runner.Run() == sim::exitError) {
        error = runner.Problem();
        return false;
    }
    // A sheet without the frames a tour stands for would pass for a whole one.
    if (!finished) {
        error = "a tour of route " + std::to_string(options.game.route) + " ran out of frames before its last shot";
        return false;
    }
    return true;
}

}  // namespace

bool RunTours(const std::string& dataFolder, ReviewCamera& camera, std::string& error)
{
    MenuTour menus;
    ControlsTour controls;
    SceneTour jungle(1, "jungle", SceneTour::Then::nothing);
    SceneTour sea(2, "sea", SceneTour::Then::pause);
    SceneTour volcano(3, "volcano", SceneTour::Then::gameOver);
    BossTour boss;
    EndTour end;
    for (Tour* tour : std::initializer_list<Tour*>{&menus, &controls, &jungle, &sea, &volcano, &boss, &end}) {
        if (!Play(*tour, dataFolder, camera, error)) return false;
    }
    return true;
}

}  // namespace review
