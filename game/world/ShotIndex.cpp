#include "world/ShotIndex.h"

#include <algorithm>
#include <cmath>

#include "player/PlayerShip.h"

namespace {

constexpr uint64_t FirstBits(std::size_t count)
{
    return count >= 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
}

constexpr std::array<uint64_t, ShotIndex::poolCount> kEveryShot = {
    FirstBits(kRayShotSlots), FirstBits(kBeamShotSlots), FirstBits(kFlameShotSlots), FirstBits(kSmallShotSlots)};

static_assert(kSmallShotSlots <= 64 && kFlameShotSlots <= 64 && kRayShotSlots <= 64 && kBeamShotSlots <= 64,
              "a pool's shots are one bit each of a 64-bit mask");

}  // namespace

// The bins from the one holding the lower end to the one holding the upper end: boxes that
// overlap share a bin, whichever way round their ends are given. A box with an end that is not a
// number overlaps everything, so it reaches every bin.
ShotIndex::Span ShotIndex::SpanOf(float from, float to)
{
    if (std::isnan(from) || std::isnan(to)) {
        return {0, kBins - 1};
    }
    // Clamped first, so truncation rounds down.
    const auto bin = [](float v) {
        return static_cast<int>(std::clamp((v - kFirstBinEdge) * kBinsPerPixel, 0.0f, kBins - 1.0f));
    };
    return {bin(std::min(from, to)), bin(std::max(from, to))};
}

uint64_t ShotIndex::Across(const Bins& bins, Span span)
{
    uint64_t mask = 0;
    for (int i = span.first; i <= span.last; ++i) {
        mask |= bins[static_cast<std::size_t>(i)];
    }
    return mask;
}

// Live shots only: no shot comes to life while the index holds.
void ShotIndex::Add(Pool pool, std::span<const Shot> shots, bool flame)
{
    Bins& poolColumns = columns[pool];
    Bins& poolRows = rows[pool];
    poolColumns.fill(0);
    poolRows.fill(0);
    live[pool] = 0;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        if (shots[i].live == 0) {
            continue;
        }
        live[pool] |= uint64_t{1} << i;
        const Reach reach = ReachOf(ShotBox(shots[i], flame));
        const uint64_t bit = uint64_t{1} << i;
        for (int c = reach.across.first; c <= reach.across.last; ++c) {
            poolColumns[static_cast<std::size_t>(c)] |= bit;
        }
        for (int r = reach.down.first; r <= reach.down.last; ++r) {
            poolRows[static_cast<std::size_t>(r)] |= bit;
        }
    }
}

void ShotIndex::Build(const PlayerShip& ship)
{
    Add(rays, ship.rayShots, false);
    Add(beams, ship.beamShots, false);
    Add(flames, ship.flameShots, true);
    Add(smallShots, ship.smallShots, false);
    built = true;
}

ShotIndex::Reach ShotIndex::ReachOf(const HitBox& box)
{
    return {SpanOf(box.left, box.right), SpanOf(box.top, box.bottom)};
}

uint64_t ShotIndex::MayTouch(Pool pool, const Reach& reach) const
{
    if (!built) {
        return kEveryShot[pool];
    }
    if (live[pool] == 0) {
        return 0;
    }
    return Across(columns[pool], reach.across) & Across(rows[pool], reach.down);
}
