/*
 * Answers whether a player's action is held, and keeps the table of keys that decides it.
 * IsActionDown tries the bound keys in controlBindings first, then the standing key, the mouse and
 * the pad, and stops at the first that is down. BindKey edits whichever table it is given, so a
 * caller can change a copy before it takes effect.
 */
#include "player/ControlBindings.h"

#include "input/KControls.h"
#include "shell/ShellGlobals.h"

ControlBindings controlBindings = DefaultBindings();

namespace {

constexpr uint32_t PlainFireButtons = 1 | 2;
constexpr uint32_t PlainShieldButtons = 4 | 8;

bool IsPadActionDown(Action action)
{
    constexpr int Pad = 0;
    const bool standard = KControls::JoyHasStandardLayout(Pad);
    switch (action) {
    case Action::MoveUp: return KControls::JoyUp(Pad);
    case Action::MoveDown: return KControls::JoyDown(Pad);
    case Action::MoveLeft: return KControls::JoyLeft(Pad);
    case Action::MoveRight: return KControls::JoyRight(Pad);
    case Action::Fire:
        return KControls::JoyButton(Pad, standard ? PadButtonMask(KPadButton::A) : PlainFireButtons);
    case Action::Shield:
        return KControls::JoyButton(Pad, standard ? PadButtonMask(KPadButton::B) : PlainShieldButtons);
    case Action::Pause: return standard && KControls::JoyButton(Pad, PadButtonMask(KPadButton::Start));
    case Action::GiveUp: return false;
    }
    return false;
}

}  // namespace

ControlBindings DefaultBindings()
{
    ControlBindings bindings;
    // The rows follow the order of the Action enumerators, because At uses the action's number as
    // the row index.
    const KKey defaults[ActionCount][KeysPerAction] = {
        {KKey::Up, NoKey},         {KKey::Down, NoKey}, {KKey::Left, NoKey},  {KKey::Right, NoKey},
        {KKey::Space, KKey::Z},    {KKey::LeftShift, KKey::X},
        {KKey::P, NoKey},          {KKey::Escape, NoKey},
    };
    for (int action = 0; action < ActionCount; ++action)
        for (int slot = 0; slot < KeysPerAction; ++slot)
            bindings.keys[action][slot] = defaults[action][slot];
    return bindings;
}

bool IsBound(const ControlBindings& bindings, KKey key)
{
    for (const auto& keys : bindings.keys)
        for (KKey bound : keys)
            if (bound == key)
                return true;
    return false;
}

void BindKey(ControlBindings& bindings, Action action, int slot, KKey key)
{
    // A reference to the slot, so the loop still reads its old key; it must be overwritten last.
    // From the defaults, putting X in Fire's first slot hands Space to Shield's second slot, then
    // Fire takes X.
    KKey& target = bindings.At(action, slot);
    for (auto& keys : bindings.keys)
        for (KKey& bound : keys)
            if (bound == key && &bound != &target)
                bound = target;
    target = key;
}

KKey StandingKey(Action action)
{
    switch (action) {
    case Action::Fire: return KKey::LeftControl;
    case Action::Shield: return KKey::B;
    default: return NoKey;
    }
}

bool IsActionDown(Action action)
{
    for (int slot = 0; slot < KeysPerAction; ++slot)
        if (KControls::IsKeyDown(controlBindings.At(action, slot)))
            return true;
    const KKey standing = StandingKey(action);
    // The standing key gives way once it is bound anywhere: with B bound to Fire, B no longer
    // shields.
    if (standing != NoKey && !IsBound(controlBindings, standing) && KControls::IsKeyDown(standing))
        return true;
    if (action == Action::Fire && KControls::IsMouseButtonDown())
        return true;
    return shellGlobals.UseGamepad && IsPadActionDown(action);
}
