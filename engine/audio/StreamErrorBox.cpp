/*
 * Writes the title and text as one line to stderr and returns at once.
 */
#include "audio/StreamErrorBox.h"

#include <cstdio>

void ShowStreamErrorBox(const char* title, const char* text)
{
    std::fprintf(stderr, "%s: %s\n", title, text);
}
