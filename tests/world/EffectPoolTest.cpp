#include "world/EffectPool.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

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

// Spawns into a pool that fills up and empties again, records freed in every way the game and
// its tests free them: the pool's search must find what a plain search from the first record
// finds, every time.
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
        switch (next(8)) {
        case 0:
            pool[next(kSlots)].life = 0.0f;  // one record freed through its index
            break;
        case 1:
            for (Record& record : pool) {  // a pass that fades every record
                record.life -= next(3) == 0 ? 1.0f : 0.0f;
            }
            break;
        case 2:
            kept = pool;  // kept and brought back, as the benchmark's scene is
            break;
        case 3:
            pool = kept;
            break;
        default: {
            const std::size_t expected = PlainFirstFree(pool);
            Record* record = pool.FirstFree(IsFree);
            ASSERT_EQ(Found(pool, record), expected) << "step " << step;
            if (record != nullptr && next(5) != 0) {  // sometimes the spawn gives up and leaves it free
                record->life = 1.0f;
            }
        }
        }
    }
}

TEST(EffectPoolTest, AFullPoolFindsNothingUntilARecordIsFreed)
{
    Pool pool;
    for (std::size_t i = 0; i < kSlots; ++i) {
        ASSERT_EQ(Found(pool, pool.FirstFree(IsFree)), i);
        pool.FirstFree(IsFree)->life = 1.0f;
    }
    EXPECT_EQ(pool.FirstFree(IsFree), nullptr);
    EXPECT_EQ(pool.FirstFree(IsFree), nullptr);
    pool[5].life = -0.5f;
    EXPECT_EQ(Found(pool, pool.FirstFree(IsFree)), 5u);
}

}  // namespace
