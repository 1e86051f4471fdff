/*
 * Defines the single shellGlobals object, starting with its header's defaults.
 */
#include "shell/ShellGlobals.h"

ShellGlobals shellGlobals;
