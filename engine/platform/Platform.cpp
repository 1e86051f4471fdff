/*
 * Keeps the one set of backend pointers that the whole process shares, without owning what they
 * point at.
 */
#include "platform/Platform.h"

namespace platform {

Backends& Current()
{
    static Backends backends;
    return backends;
}

void InstallMachine(const Backends& machine)
{
    // Null members of machine are copied too, so a partial set empties the other slots here.
    Backends& current = Current();
    current.window = machine.window;
    current.renderer = machine.renderer;
    current.input = machine.input;
    current.clock = machine.clock;
    current.dialogs = machine.dialogs;
}

void Uninstall(const Backends& machine)
{
    // Comparing slot by slot spares a backend that another set has installed since; audio is
    // included here.
    Backends& current = Current();
    if (current.window == machine.window)
        current.window = nullptr;
    if (current.renderer == machine.renderer)
        current.renderer = nullptr;
    if (current.input == machine.input)
        current.input = nullptr;
    if (current.clock == machine.clock)
        current.clock = nullptr;
    if (current.dialogs == machine.dialogs)
        current.dialogs = nullptr;
    if (current.audio == machine.audio)
        current.audio = nullptr;
}

}  // namespace platform
