/*
 * Converts the alien list of a wave between level text and its array of slots. Reading builds each
 * alien from compiled defaults and then lays the entry's raw fields over them; writing compares
 * against the same defaults and prints only what differs. CompiledAlien and CompiledGap therefore
 * serve both directions, and a change to them alters what existing text means. Position in the
 * list decides the slot, with a row taking several slots in turn.
 */
#include "AlienListText.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "AlienKinds.h"
#include "RawFields.h"
#include "TomlText.h"

namespace leveltool {

namespace {

constexpr std::string_view kGap = "gap";
constexpr std::string_view kEmpty = "empty";

// Compares with a default Alien, so a slot with kind 0 but some other field set is not empty and
// gets written out.
bool IsEmptySlot(const Alien& alien)
{
    return RawFieldsText(alien, Alien{}).empty();
}

// True for kinds 2 to 21. The boss, the gap and numbers outside the table may leave out their
// place, which then defaults to the origin.
bool NeedsPlace(int32_t kind)
{
    return kind >= kFirstAlienKind && kind < kBossKind;
}

int32_t ReadKind(const TableReader& entry)
{
    const toml::node* node = entry.Table().get("kind");
    if (!node) {
        entry.FailHere("'kind' is missing");
    }
    if (node->is_integer()) {
        // A number is not checked against the known kinds, since KindText writes unnamed kinds as
        // numbers and they must be readable again.
        return static_cast<int32_t>(*entry.Integer("kind", INT32_MIN, INT32_MAX));
    }
    const std::string name = entry.RequireString("kind");
    const std::optional<int32_t> kind = KindFromName(name);
    if (!kind) {
        entry.Fail("kind", "unknown kind \"" + name + "\" (known: " + KnownKindNames() + ")");
    }
    return *kind;
}

// One table entry: one alien, or count of them along a row.
int ReadAlienEntry(const TableReader& entry, const AlienPictures& pictures, Alien* slots, int room)
{
    entry.OnlyKeys({"kind", "at", "count", "step", "fields"});
    const int32_t kind = ReadKind(entry);
    if (NeedsPlace(kind) && !entry.Has("at")) {
        entry.FailHere("'at' is missing: where in the formation does this alien rest?");
    }
    const Point at = entry.PointAt("at").value_or(Point{});
    const auto count = static_cast<int>(entry.Integer("count", 1, kAliensPerLayer).value_or(1));
    if (count > 1 && !entry.Has("step")) {
        entry.FailHere("'step' is missing: how far apart are the aliens of the row?");
    }
    // room is what is left of the wave from this slot on. The check comes before any slot is
    // written, so a row can't run past the array.
    if (count > room) {
        entry.Fail("count", "the row runs past the " + std::to_string(kAliensPerLayer) + " slots of a wave");
    }
    const Point step = entry.PointAt("step").value_or(Point{});
    // Where the last alien rests: three aliens from x = 10 with a step of 20 end at 10 + 2 * 20 =
    // 50. The row is straight, so those in between lie between its two ends.
    const Point last{at.x + (count - 1) * step.x, at.y + (count - 1) * step.y};
    // Positions are 32-bit floats in the file.
    if (std::fabs(last.x) > FLT_MAX || std::fabs(last.y) > FLT_MAX) {
        entry.Fail("step", "the row runs outside what the level file holds");
    }
    for (int i = 0; i < count; ++i) {
        slots[i] = CompiledAlien(kind, {at.x + i * step.x, at.y + i * step.y}, pictures);
        // Applied after the defaults so that the raw fields win. Every alien of a row gets the
        // same ones, so a position set here would replace the stepped one.
        if (const auto fields = entry.Child("fields")) {
            ReadRawFields(*fields, slots[i]);
        }
    }
    return count;
}

std::string KindText(int32_t kind)
{
    const std::string_view name = KindName(kind);
    return name.empty() ? std::to_string(kind) : QuoteText(name);
}

// The short words are tried first. Any other slot becomes a table of its own, so a row read with
// count comes back as separate entries.
std::string SlotText(const Alien& alien, const AlienPictures& pictures)
{
    if (IsEmptySlot(alien)) {
        return QuoteText(kEmpty);
    }
    if (RawFieldsText(alien, CompiledGap()).empty()) {
        return QuoteText(kGap);
    }
    std::string text = "{ kind = " + KindText(alien.kind);
    // Compares bits because -0.0 equals 0.0 as a number; a negative zero thus still gets its place
    // written and keeps its sign.
    const bool atOrigin =
        std::bit_cast<uint32_t>(alien.targetX) == 0 && std::bit_cast<uint32_t>(alien.targetY) == 0;
    Point at;
    if (NeedsPlace(alien.kind) || !atOrigin) {
        at = {alien.targetX, alien.targetY};
        text += ", at = [" + FormatFloat(alien.targetX) + ", " + FormatFloat(alien.targetY) + "]";
    }
    // When no place was written, at is still the origin, the same default the reader will use, so
    // the difference is taken against what reading would build.
    const std::string fields = RawFieldsText(alien, CompiledAlien(alien.kind, at, pictures));
    if (!fields.empty()) {
        text += ", fields = " + fields;
    }
    return text + " }";
}

}  // namespace

Alien CompiledAlien(int32_t kind, Point at, const AlienPictures& pictures)
{
    Alien alien;
    alien.kind = kind;
    alien.active = 1;
    alien.targetX = static_cast<float>(at.x);
    alien.targetY = static_cast<float>(at.y);
    // Without a known size the width and height keep their defaults from Alien.
    if (const std::optional<Size> size = pictures.SizeOfKind(kind)) {
        alien.width = size->width;
        alien.height = size->height;
    }
    if (const std::optional<HitInsets> insets = StoredHitInsets(kind)) {
        alien.hitInsetLeft = insets->left;
        alien.hitInsetRight = insets->right;
        alien.hitInsetTop = insets->top;
        alien.hitInsetBottom = insets->bottom;
    }
    return alien;
}

Alien CompiledGap()
{
    Alien gap;
    gap.kind = kGapKind;
    gap.active = 1;
    return gap;
}

void ReadAlienList(const TableReader& owner, std::string_view key, const AlienPictures& pictures,
                   LevelLayer& layer, SlotLines& lines)
{
    // Cleared first, so a missing list gives an empty wave and nothing from an earlier read
    // survives.
    layer.aliens = {};
    lines = {};
    const toml::array* list = owner.Array(key);
    if (!list) {
        return;
    }
    int slot = 0;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const toml::node& node = *list->get(i);
        const std::string field = owner.FieldOf(key) + "[" + std::to_string(i + 1) + "]";
        // Tested before the slot is used, so an entry after the last slot is reported, even if it
        // is just "empty".
        if (slot >= kAliensPerLayer) {
            owner.FailAt(node, field, "a wave has at most " + std::to_string(kAliensPerLayer) + " slots");
        }
        // A word takes one slot. "empty" writes nothing, as the slot was already cleared.
        int used = 1;
        if (const auto* word = node.as_string()) {
            if (word->get() == kGap) {
                layer.aliens[static_cast<std::size_t>(slot)] = CompiledGap();
            } else if (word->get() != kEmpty) {
                owner.FailAt(node, field,
                             "an alien { kind = ..., at = [x, y] }, \"gap\" or \"empty\" was expected");
            }
        } else {
            used = ReadAlienEntry(owner.Element(*list, key, i), pictures,
                                  &layer.aliens[static_cast<std::size_t>(slot)], kAliensPerLayer - slot);
        }
        // All slots of a row point to the line of their one entry.
        for (int j = 0; j < used; ++j) {
            lines[static_cast<std::size_t>(slot + j)] = static_cast<int>(node.source().begin.line);
        }
        slot += used;
    }
}

std::string AlienListText(const LevelLayer& layer, const AlienPictures& pictures)
{
    int last = kAliensPerLayer - 1;
    // Trailing empty slots are dropped, but those between aliens must be written, or the later
    // aliens would move to lower slots.
    while (last >= 0 && IsEmptySlot(layer.aliens[static_cast<std::size_t>(last)])) {
        --last;
    }
    if (last < 0) {
        return "";
    }
    std::string text = "aliens = [\n";
    for (int slot = 0; slot <= last; ++slot) {
        text += "    " + SlotText(layer.aliens[static_cast<std::size_t>(slot)], pictures) + ",\n";
    }
    return text + "]\n";
}

}  // namespace leveltool
