#pragma once

#include <array>
#include <cstdint>

#include "input/KKey.h"

// The player's actions in the game and the keys bound to them: two keys each, changed on the
// Controls page and kept in "controls.ini". The menus read their own fixed keys, so no binding
// can lock a player out of them. The gamepad's buttons are fixed: a pad with the standard layout
// fires with A, shields with B and pauses with Start; any other stick fires with buttons 1 and 2
// and shields with buttons 4 and 8. Both steer with the stick or the d-pad.
enum class Action : uint8_t { MoveUp, MoveDown, MoveLeft, MoveRight, Fire, Shield, Pause, GiveUp };
inline constexpr int ActionCount = 8;
inline constexpr int KeysPerAction = 2;
// An empty slot: a code no key has.
inline constexpr KKey NoKey = static_cast<KKey>(255);

struct ControlBindings {
    std::array<std::array<KKey, KeysPerAction>, ActionCount> keys{};

    KKey& At(Action action, int slot) { return keys[static_cast<int>(action)][slot]; }
    KKey At(Action action, int slot) const { return keys[static_cast<int>(action)][slot]; }
    bool operator==(const ControlBindings&) const = default;
};

// Today's keys: the arrows, Space and Z fire, Left Shift and X shield, P pauses, Escape gives
// up the ship.
ControlBindings DefaultBindings();
extern ControlBindings controlBindings;

// Binds the key to the action's slot. A key bound elsewhere swaps places with the slot's old key.
void BindKey(ControlBindings& bindings, Action action, int slot, KKey key);
// Whether a key is bound anywhere.
bool IsBound(const ControlBindings& bindings, KKey key);

// Left Ctrl also fires and B also shields, as they always have, while no action has them.
KKey StandingKey(Action action);

// The action is held now: one of its keys, its standing key, for Fire the left mouse button, and
// with "Use gamepad" the pad's control for it.
bool IsActionDown(Action action);
