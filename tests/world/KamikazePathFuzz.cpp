// Any bytes as a dive-path file: the reader takes what fits a layer record, the path is sampled
// into a table that stays bounded, every point in the table can be read and none outside it, and
// the loader of the whole set keeps only paths that a dive can fly.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "system/KSystem.h"
#include "world/KamikazePaths.h"

namespace {

// Ten segments of 501 samples each.
constexpr int32_t MostPoints = kSegmentsPerLayer * 501;

void ReadEveryPoint(const KamikazePath& path)
{
    const int32_t count = path.GetPointCount();
    FUZZ_REQUIRE(count >= 0 && count <= MostPoints);
    int32_t x = 7;
    int32_t y = 7;
    int32_t heading = 7;
    FUZZ_REQUIRE(!path.GetPoint(-1, x, y, heading) && !path.GetPoint(count, x, y, heading));
    FUZZ_REQUIRE(x == 7 && y == 7 && heading == 7);
    for (int32_t i = 0; i < count; ++i)
        FUZZ_REQUIRE(path.GetPoint(i, x, y, heading));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    KSystem::SetBaseFolder(fuzzing::WorkFolder().c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzzing::WriteInput("data/kamikaze/kami0.spl", data, size);
    KamikazePath single;
    FUZZ_REQUIRE(single.Load(path.c_str()));
    ReadEveryPoint(single);

    LoadKamikazePaths();
    FUZZ_REQUIRE(kamikaze.kamikazePathCount == (single.GetPointCount() >= kMinKamikazePathPoints ? 1 : 0));
    FUZZ_REQUIRE(DivesPossible() == (kamikaze.kamikazePathCount == 1));
    ReadEveryPoint(kamikaze.kamikazePaths[0]);
    return 0;
}
