#include "world/EffectPool.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <utility>

namespace {

struct Record {
    float life = 0.0f;
};

constexpr std::size_t kSlots = 24;
using Pool = EffectPool<Record, kSlots>;

bool IsFree(const Record& record)
{
    return record.life <= 0.0f;
}

// Every record after the ones in use is free.
bool NoneInUseAfter(Pool& pool)
{
    const std::size_t inUse = pool.InUse().size();
    for (std::size_t i = inUse; i < kSlots; ++i) {
        if (!IsFree(std::as_const(pool)[i])) {
            return false;
        }
    }
    return inUse == 0 || !IsFree(std::as_const(pool)[inUse - 1]);
}

// Where a plain search from the first record finds the first free one (kSlots: none).
std::size_t PlainFirstFree(const Pool& pool)
{
    for (std::size_t i = 0; i < kSlots; ++i) {
        if (IsFree(pool[i])) {
            return i;
        }
    }
    return kSlots;
}

std::size_t Found(const Pool& pool, const Record* record)
{
    return record == nullptr ? kSlots : static_cast<std::size_t>(record - pool.begin());
}

// Spawns into a pool that fills up and empties again, records freed and brought to life in every
// way the game and its tests do it: the pool's search must find what a plain search from the
// first record finds, and the records it calls in use must hold every live one, every time.
TEST(EffectPoolTest, TheFirstFreeRecordIsFoundWhateverFreedTheRecords)
{
    Pool pool;
    Pool kept;
    uint32_t state = 2024;
    const auto next = [&](uint32_t below) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % below;
    };
    for (int step = 0; step < 20000; ++step) {
        switch (next(10)) {
        case 0:
            pool[next(kSlots)].life = 0.0f;  // one record freed through its index
            break;
        case 1:
            pool[next(kSlots)].life = 1.0f;  // one brought to life through its index
            break;
        case 2:
            for (Record& record : pool) {  // a pass that fades every record
                record.life -= next(3) == 0 ? 1.0f : 0.0f;
            }
            break;
        case 3:
            for (Record& record : pool.InUse()) {  // the updates' pass
                record.life -= next(3) == 0 ? 1.0f : 0.0f;
            }
            ASSERT_TRUE(NoneInUseAfter(pool)) << "step " << step;
            break;
        case 4:
            kept = pool;  // kept and brought back, as the benchmark's scene is
            break;
        case 5:
            pool = kept;
            break;
        default: {
            const std::size_t expected = PlainFirstFree(pool);
            Record* record = pool.FirstFree();
            ASSERT_EQ(Found(pool, record), expected) << "step " << step;
            if (record != nullptr && next(5) != 0) {  // sometimes the spawn gives up and leaves it free
                record->life = 1.0f;
            }
            ASSERT_TRUE(NoneInUseAfter(pool)) << "step " << step;
        }
        }
    }
}

TEST(EffectPoolTest, AFullPoolFindsNothingUntilARecordIsFreed)
{
    Pool pool;
    for (std::size_t i = 0; i < kSlots; ++i) {
        ASSERT_EQ(Found(pool, pool.FirstFree()), i);
        pool.FirstFree()->life = 1.0f;
    }
    EXPECT_EQ(pool.FirstFree(), nullptr);
    EXPECT_EQ(pool.FirstFree(), nullptr);
    EXPECT_EQ(pool.InUse().size(), kSlots);
    pool[5].life = -0.5f;
    EXPECT_EQ(Found(pool, pool.FirstFree()), 5u);
}

}  // namespace
