/*
 * Holds the one shared WorldCounters object and resets it by assigning a fresh one.
 */
#include "world/WorldCounters.h"

WorldCounters world;

void ResetWorldCounters()
{
    world = WorldCounters{};
}
