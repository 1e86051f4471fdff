/*
 * Holds the single sound state that all KSample objects share.
 */
#include "audio/SoundGlobals.h"

SoundGlobals soundGlobals;
