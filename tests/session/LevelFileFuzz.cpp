// Damaged level files must never make the game read or write outside the level model. The first
// input byte is the stored layer count (any value, clamped by the reader) and the rest becomes
// the layer records from layer 0 on, the rest of the image zero; the level is read, prepared and
// carried over as a level start does. The first layer record is also sampled as a dive path.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "session/LevelFile.h"
#include "session/LevelPreparation.h"
#include "session/PathTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    constexpr std::size_t kFirstLayer = 544;
    if (size == 0) {
        return 0;
    }
    std::vector<std::byte> image(kLevelFileSize);
    image[540] = static_cast<std::byte>(data[0]);
    for (std::size_t i = 1; i < size && kFirstLayer + i - 1 < image.size(); ++i) {
        image[kFirstLayer + i - 1] = static_cast<std::byte>(data[i]);
    }

    ReadLevelImage(std::span<const std::byte, kLevelFileSize>(image), levelModel.levelData);
    levelModel.layerCount = levelModel.levelData.GetLayerCount();
    PrepareLevel();
    CarryOverSurvivors(20);
    PrepareLevel();
    ResetLayers(true);

    LevelLayer dive;
    ReadLayerRecord(std::span<const std::byte, kLayerRecordSize>(image.data() + kFirstLayer, kLayerRecordSize), dive);
    BuildPathTable(dive.UsedSegments());
    return 0;
}
