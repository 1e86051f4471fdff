#include "AlienKinds.h"

#include <array>

namespace leveltool {

namespace {

struct KindEntry {
    std::string_view name;
    int32_t picture;
};

// Index kind - 2. The pictures are the first of each kind's starting animation, as the game
// sets them up when a level is prepared.
constexpr std::array<KindEntry, kLastAlienKind - kFirstAlienKind + 1> kKinds = {{
    {"captor", 10},       // 2: tractor beam
    {"beetle", 11},       // 3: turns to the ship, aimed shots
    {"dart", 12},         // 4: smoke trail, straight shots
    {"pod", 13},          // 5: drops a bonus
    {"spore", 7},         // 6: drifting spores
    {"brood", 3},         // 7: lays eggs
    {"fortress", 15},     // 8: spinning turret, holds the level
    {"titan", 16},        // 9: the large alien, holds the level
    {"lancer", 14},       // 10: laser sight and lightning
    {"wasp", 1},          // 11: straight shots
    {"carrier", 17},      // 12: missiles at rest
    {"jelly", 20},        // 13: straight shots
    {"hornet", 18},       // 14: smoke trail, straight shots
    {"moth", 19},         // 15: smoke trail, straight shots
    {"ray", 22},          // 16: stops in a dive and fires a laser ray
    {"spitter", 27},      // 17: turns to the ship, aimed shots
    {"phantom", 25},      // 18: fades into a ghost
    {"ghost", 25},        // 19: loads as a phantom
    {"bomber", 29},       // 20: thrown bombs and eggs
    {"wingcarrier", 32},  // 21: missiles at rest
    {"leviathan", 33},    // 22: the final boss
}};

bool IsAlienKind(int32_t kind)
{
    return kind >= kFirstAlienKind && kind <= kLastAlienKind;
}

const KindEntry& Entry(int32_t kind)
{
    return kKinds[static_cast<std::size_t>(kind - kFirstAlienKind)];
}

}  // namespace

std::optional<int32_t> KindFromName(std::string_view name)
{
    for (int32_t kind = kFirstAlienKind; kind <= kLastAlienKind; ++kind) {
        if (Entry(kind).name == name) {
            return kind;
        }
    }
    return std::nullopt;
}

std::string_view KindName(int32_t kind)
{
    return IsAlienKind(kind) ? Entry(kind).name : std::string_view();
}

std::string KnownKindNames()
{
    std::string names;
    for (int32_t kind = kFirstAlienKind; kind <= kLastAlienKind; ++kind) {
        if (!names.empty()) {
            names += ", ";
        }
        names += std::string(Entry(kind).name) + " (" + std::to_string(kind) + ")";
    }
    return names;
}

int32_t KindPicture(int32_t kind)
{
    return IsAlienKind(kind) ? Entry(kind).picture : 0;
}

std::optional<HitInsets> StoredHitInsets(int32_t kind)
{
    switch (kind) {
    case 16:
        // The ray's wings are thin at the sides and its emitter hangs below the body.
        return HitInsets{10.0f, 10.0f, 6.0f, 12.0f};
    case 18:
    case 19:
        // The phantom's veil trails off at the edges; only its body counts.
        return HitInsets{7.0f, 7.0f, 5.0f, 8.0f};
    default:
        return std::nullopt;
    }
}

}  // namespace leveltool
