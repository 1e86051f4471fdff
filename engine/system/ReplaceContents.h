#pragma once

#include <cstddef>
#include <string>

// Replaces the file with these bytes through a temporary copy beside it ("<path>.XXXXXX", as
// mkstemp names it) that is written, flushed to the disk, made readable by all and renamed over
// the old file: a full disk or a killed writer leaves the old file whole, never a short one.
// False when any step fails; the temporary is then removed and the old file untouched.
bool ReplaceContents(const std::string& path, const void* bytes, size_t size);
