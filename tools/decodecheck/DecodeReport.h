#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

// One line per decoded file, the same on every platform for the same result: the path (relative,
// with slashes), what the decoder made of it, and for pictures a hash of the pixels.
namespace decodecheck {

// Pictures: "NAME picture WxH alpha A pixels HASH" or "NAME picture damaged".
void ReportPicture(std::FILE* out, const std::string& name, const std::filesystem::path& file);
// Ogg files: decoded whole as a sound effect, "NAME sound Cch RATEHz BYTES bytes MS ms", and
// streamed to its end as music and then looped past it, "NAME stream BYTES bytes, loops" (or
// "closes when looped"); "damaged" for what does not open.
void ReportSound(std::FILE* out, const std::string& name, const std::filesystem::path& file);
// Any file as every picture kind and as both kinds of Ogg, the stream also looped with rewinds:
// only that nothing crashes or hangs counts, so it says only what opened.
void ReportAnyKind(std::FILE* out, const std::string& name, const std::filesystem::path& file);

}  // namespace decodecheck
