#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <iterator>
#include <span>

#include "player/PlayerShots.h"
#include "world/Collisions.h"

class PlayerShip;

// Which of the ship's shots may touch a box. Every alien of a frame is tested against the shots,
// most of which are far from it: the index sorts the shots by the columns and the rows of the
// screen their boxes reach into, so a test visits only the shots that share a column and a row
// with the box, still in index order, since the first shot to touch decides. It holds while the
// shots keep their places and sizes and none comes to life: from Build, in the world update,
// where shots are used up but never move or spawn, to Forget. Without it every shot may touch.
class ShotIndex {
public:
    enum Pool { rays, beams, flames, smallShots, poolCount };

    // The columns and the rows a box reaches into.
    struct Span {
        int first;
        int last;
    };
    struct Reach {
        Span across;
        Span down;
    };

    void Build(const PlayerShip& ship);
    void Forget() { built = false; }

    static Reach ReachOf(const HitBox& box);
    // One bit a shot of the pool, its index's: set for every shot whose box overlaps a box of
    // that reach, and maybe for some others.
    uint64_t MayTouch(Pool pool, const Reach& reach) const;

private:
    static constexpr int kBins = 32;
    static constexpr float kBinsPerPixel = 1.0f / 32.0f;
    static constexpr float kFirstBinEdge = -64.0f;  // the screen and a margin; the edge bins reach on
    using Bins = std::array<uint64_t, kBins>;

    static Span SpanOf(float from, float to);
    static uint64_t Across(const Bins& bins, Span span);
    void Add(Pool pool, std::span<const Shot> shots, bool flame);

    bool built = false;
    std::array<Bins, poolCount> columns{};
    std::array<Bins, poolCount> rows{};
    std::array<uint64_t, poolCount> live{};
};

// The shots of a pool whose bits are set, in index order.
class ShotsOf {
public:
    ShotsOf(std::span<Shot> pool, uint64_t mask) : pool(pool.data()), mask(mask) {}

    class Iterator {
    public:
        Iterator(Shot* pool, uint64_t mask) : pool(pool), mask(mask) {}
        Shot& operator*() const { return pool[std::countr_zero(mask)]; }
        Iterator& operator++()
        {
            mask &= mask - 1;
            return *this;
        }
        bool operator==(std::default_sentinel_t) const { return mask == 0; }

    private:
        Shot* pool;
        uint64_t mask;
    };

    Iterator begin() const { return {pool, mask}; }
    std::default_sentinel_t end() const { return {}; }

private:
    Shot* pool;
    uint64_t mask;
};
