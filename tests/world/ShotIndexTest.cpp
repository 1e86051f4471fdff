#include "world/ShotIndex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "WorldFixture.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

class Numbers {
public:
    float Between(float low, float high)
    {
        state = state * 1103515245u + 12345u;
        return low + (high - low) * static_cast<float>((state >> 8) & 0xFFFF) / 65535.0f;
    }
    // Mostly about the screen; now and then far off it, on a bin's edge, or not a number.
    float Coordinate()
    {
        const float pick = Between(0, 1);
        if (pick < 0.03f) {
            return kNaN;
        }
        if (pick < 0.06f) {
            return Between(0, 1) < 0.5f ? -kInfinity : kInfinity;
        }
        if (pick < 0.15f) {
            return std::floor(Between(-3, 30)) * 32.0f - 64.0f;
        }
        if (pick < 0.25f) {
            return Between(-5000, 5000);
        }
        return Between(-80, 900);
    }
    // Sizes below the two pixels a shot's box loses turn its box inside out.
    float Size() { return Between(0, 1) < 0.2f ? Between(0, 3) : Between(2, 120); }

private:
    uint32_t state = 99;
};

void Scatter(std::span<Shot> pool, Numbers& numbers)
{
    for (Shot& shot : pool) {
        shot.live = numbers.Between(0, 1) < 0.8f ? 1 : 0;
        shot.x = numbers.Coordinate();
        shot.y = numbers.Coordinate();
        shot.width = numbers.Size();
        shot.height = numbers.Size();
    }
}

uint64_t Touching(std::span<const Shot> pool, bool flame, const HitBox& box)
{
    uint64_t mask = 0;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        mask |= pool[i].live != 0 && BoxesOverlap(ShotBox(pool[i], flame), box) ? uint64_t{1} << i : 0;
    }
    return mask;
}

class ShotIndexTest : public WorldFixture {};

// Every live shot whose box overlaps a box is among those the index names for it, for boxes of
// every shape and place, inside-out ones and ones with ends that are not numbers included.
TEST_F(ShotIndexTest, NamesEveryShotThatTouchesABox)
{
    PlayerShip* ship = &Ship();
    Numbers numbers;
    const struct {
        ShotIndex::Pool pool;
        std::span<Shot> shots;
        bool flame;
    } pools[] = {{ShotIndex::rays, ship->rayShots, false},
                 {ShotIndex::beams, ship->beamShots, false},
                 {ShotIndex::flames, ship->flameShots, true},
                 {ShotIndex::smallShots, ship->smallShots, false}};
    int touches = 0;
    int named = 0;
    for (int scene = 0; scene < 200; ++scene) {
        for (const auto& p : pools) {
            Scatter(p.shots, numbers);
        }
        ship->shotIndex.Build(*ship);
        for (int test = 0; test < 50; ++test) {
            const float x = numbers.Coordinate();
            const float y = numbers.Coordinate();
            const HitBox box{x, y, x + numbers.Size() - 4.0f, y + numbers.Size() - 4.0f};
            for (const auto& p : pools) {
                const uint64_t touching = Touching(p.shots, p.flame, box);
                const uint64_t mayTouch = ship->shotIndex.MayTouch(p.pool, ShotIndex::ReachOf(box));
                ASSERT_EQ(touching & ~mayTouch, 0u) << "scene " << scene << ", box at " << x << ", " << y;
                touches += std::popcount(touching);
                named += std::popcount(mayTouch);
            }
        }
    }
    EXPECT_GT(touches, 1000) << "the scenes should have plenty of hits";
    EXPECT_LT(named, 83 * 200 * 50 / 3) << "the index should leave most shots out";
}

// What the ship's shots did to a crowd of aliens: the hits, the shots used up, the particles
// spawned, the score and where the random numbers got to.
struct Outcome {
    std::vector<float> aliens;
    std::vector<float> shots;
    std::vector<float> particles;
    int32_t score = 0;
    int dead = 0;
    uint32_t random = 0;
    bool operator==(const Outcome&) const = default;
};

// A crowd of aliens tested one after another against packed shots, as the world update tests
// them, with and without the index: the same outcome. Many shots touch several aliens; some
// aliens die at the first hit, others take many, beam aliens stop beams.
TEST_F(ShotIndexTest, AliensMeetTheSameShotsWithTheIndexAsWithout)
{
    Numbers numbers;
    std::vector<Alien> crowd;
    for (int i = 0; i < 150; ++i) {
        const int32_t kind = i % 17 == 0 ? 2 : 3 + i % 12;
        // One statement each, so that every compiler draws the numbers in the same order.
        const float x = numbers.Between(-40, 400);
        const float y = numbers.Between(-40, 300);
        crowd.push_back(LiveAlien(kind, x, y, i % 3 ? 40.0f : 1.0f));
    }
    const auto fill = [&](std::span<Shot> pool, ShotKind kind) {
        for (Shot& shot : pool) {
            const float x = numbers.Between(-20, 400);
            const float y = numbers.Between(-20, 300);
            SpawnShot({&shot, 1}, kind, x, y, 0, 0);
        }
    };
    fill(std::span<Shot>(Ship().smallShots).first(30), ShotKind::bolt);
    fill(std::span<Shot>(Ship().smallShots).last(30), ShotKind::needle);
    fill(Ship().flameShots, ShotKind::flame);
    fill(Ship().rayShots, ShotKind::ray);
    fill(Ship().beamShots, ShotKind::beam);
    Ship().shipX = 2000.0f;  // body contact is not the index's business
    const auto small = Ship().smallShots;
    const auto flames = Ship().flameShots;
    const auto rays = Ship().rayShots;
    const auto beams = Ship().beamShots;
    const uint32_t seed = GetRandomState();
    const auto play = [&](bool indexed) {
        Ship().smallShots = small;
        Ship().flameShots = flames;
        Ship().rayShots = rays;
        Ship().beamShots = beams;
        Ship().score = 0;
        Field().Reset();
        SetRandomState(seed);
        std::vector<Alien> aliens = crowd;
        if (indexed) {
            Ship().shotIndex.Build(Ship());
        }
        for (Alien& alien : aliens) {
            Ship().CollideWithAlien(&alien);
        }
        Ship().shotIndex.Forget();
        Outcome outcome;
        for (const Alien& alien : aliens) {
            outcome.aliens.insert(outcome.aliens.end(), {alien.hitPoints, static_cast<float>(alien.active)});
            outcome.dead += alien.active == 0 ? 1 : 0;
        }
        for (std::span<const Shot> pool : {std::span<const Shot>(Ship().smallShots), std::span<const Shot>(Ship().flameShots),
                                           std::span<const Shot>(Ship().rayShots), std::span<const Shot>(Ship().beamShots)}) {
            for (const Shot& shot : pool) {
                outcome.shots.insert(outcome.shots.end(), {static_cast<float>(shot.live), shot.strength});
            }
        }
        for (const Particle& particle : std::as_const(Field()).particles) {
            outcome.particles.insert(outcome.particles.end(), {particle.x, particle.y, particle.life,
                                                               static_cast<float>(particle.kind)});
        }
        outcome.score = Ship().score;
        outcome.random = GetRandomState();
        return outcome;
    };
    const Outcome plain = play(false);
    EXPECT_GT(plain.dead, 10) << "the scene should kill aliens";
    EXPECT_GT(plain.score, 0);
    EXPECT_TRUE(play(true) == plain);
}

TEST_F(ShotIndexTest, WithoutABuiltIndexEveryShotMayTouch)
{
    PlayerShip* ship = &Ship();
    ship->smallShots[0].x = 100.0f;
    ship->shotIndex.Build(*ship);
    ship->shotIndex.Forget();
    const HitBox farAway{-900, -900, -800, -800};
    EXPECT_EQ(ship->shotIndex.MayTouch(ShotIndex::smallShots, ShotIndex::ReachOf(farAway)), (uint64_t{1} << kSmallShotSlots) - 1);
    EXPECT_EQ(ship->shotIndex.MayTouch(ShotIndex::beams, ShotIndex::ReachOf(farAway)), (uint64_t{1} << kBeamShotSlots) - 1);
}

TEST_F(ShotIndexTest, ShotsOfVisitsTheSetBitsInIndexOrder)
{
    std::array<Shot, 8> pool{};
    for (std::size_t i = 0; i < pool.size(); ++i) {
        pool[i].x = static_cast<float>(i);
    }
    std::vector<float> visited;
    for (const Shot& shot : ShotsOf(pool, 0b10100110)) {
        visited.push_back(shot.x);
    }
    EXPECT_EQ(visited, (std::vector<float>{1, 2, 5, 7}));
}

}  // namespace
