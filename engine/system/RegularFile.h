#pragma once

#include <cstdio>

// Opens a file for binary reading, like fopen(path, "rb"), but only when the path names a regular
// file (or a link to one). A FIFO, a device or a folder reads as missing: opened without waiting,
// looked at, and closed again, so a data or settings path that names one never blocks the game.
std::FILE* OpenRegularFile(const char* path);
