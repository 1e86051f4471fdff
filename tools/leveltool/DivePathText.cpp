/*
 * Converts one layer record to and from the text of a dive path. Reading applies the path, then
 * the aliens, then the raw fields; writing emits them in the same order. The raw fields carry what
 * the other keys cannot express.
 */
#include "DivePathText.h"

#include "AlienListText.h"
#include "PathText.h"
#include "RawFields.h"

namespace leveltool {

bool IsDivePathText(const TomlDocument& document)
{
    return document.Root().contains("path") && !document.Root().contains("wave");
}

std::unique_ptr<LevelLayer> ReadDivePathText(const TomlDocument& document, const AlienPictures& pictures)
{
    const TableReader root(document, document.Root(), "");
    root.OnlyKeys({"path", "aliens", "fields"});
    auto layer = std::make_unique<LevelLayer>();
    layer->segmentCount = ReadPath(root, "path", layer->segments);
    if (layer->segmentCount == 0) {
        root.Fail("path", "a dive path needs at least one segment");
    }
    // ReadAlienList fills in the line of each slot, but a dive path does not keep them.
    SlotLines lines{};
    ReadAlienList(root, "aliens", pictures, *layer, lines);
    if (const auto fields = root.Child("fields")) {
        ReadRawFields(*fields, *layer);
    }
    return layer;
}

std::string DivePathText(const LevelLayer& path, const AlienPictures& pictures)
{
    const int32_t segments = ListedSegments(path);
    std::string text =
        PathText(std::span<const PathSegment>(path.segments).first(static_cast<std::size_t>(segments)));
    text += AlienListText(path, pictures);
    // Holds what the path key alone restores, so the raw fields need list only what differs from
    // it.
    auto reference = std::make_unique<LevelLayer>();
    reference->segments = path.segments;
    reference->segmentCount = segments;
    const std::string fields = RawFieldsText(path, *reference);
    if (!fields.empty()) {
        text += "fields = " + fields + "\n";
    }
    return text;
}

}  // namespace leveltool
