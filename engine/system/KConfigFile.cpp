/*
 * Loads a whole INI file into memory and answers lookups by plain text search, without ever
 * parsing it into sections. Open replaces the held bytes, GetString searches them, and GetInt
 * converts what GetString found. Before a successful Open, lookups give empty text or 0.
 */
#include "system/KConfigFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

#include "system/RegularFile.h"

namespace {

// A name is cut to 255 characters; its brackets or "=" and the terminator come on top.
constexpr int NameCharacters = 255;
// "[" and "]" around 255 characters plus the terminator make 258; the key's "=" needs one less.
constexpr int PatternCapacity = NameCharacters + 3;

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

long MeasureFile(FILE* file)
{
    if (std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    const long length = std::ftell(file);
    if (std::fseek(file, 0, SEEK_SET) != 0)
        return -1;
    return length;
}

}  // namespace

bool KConfigFile::Open(const char* newPath)
{
    if (!newPath)
        return false;
    // The path is recorded before the open is tried, so GetPath names the last file asked for even
    // if it was missing.
    std::snprintf(path, sizeof path, "%s", newPath);
    File file(OpenRegularFile(newPath));
    if (!file)
        return false;
    // The old data goes only once the new file is open; any failure from here on leaves the object
    // empty.
    data.reset();
    size = 0;
    const long length = MeasureFile(file.get());
    // The upper limit lets the size fit an int32_t.
    if (length <= 0 || length >= INT32_MAX)
        return false;
    std::unique_ptr<char[]> bytes(new (std::nothrow) char[static_cast<size_t>(length) + 1]);
    if (!bytes)
        return false;
    const size_t got = std::fread(bytes.get(), 1, static_cast<size_t>(length), file.get());
    bytes[got] = '\0';
    data = std::move(bytes);
    // Counts the bytes really read, which can be fewer than were measured.
    size = static_cast<int32_t>(got);
    return true;
}

bool KConfigFile::GetString(const char* section, const char* key, char* out, int32_t outSize) const
{
    if (!out || outSize <= 1)
        return false;
    std::memset(out, 0, static_cast<size_t>(outSize));
    if (!data || !section || !key)
        return false;
    char header[PatternCapacity];
    char keyPattern[PatternCapacity];
    std::snprintf(header, sizeof header, "[%.*s]", NameCharacters, section);
    std::snprintf(keyPattern, sizeof keyPattern, "%.*s=", NameCharacters, key);

    const std::string_view text(data.get(), static_cast<size_t>(size));
    const size_t sectionAt = text.find(header);
    if (sectionAt == std::string_view::npos)
        return false;
    const size_t keyAt = text.find(keyPattern, sectionAt);
    if (keyAt == std::string_view::npos)
        return false;
    // For "Width=640" and a carriage return, with the key at 0, the value starts at 6, ends at 9
    // and has length 3.
    const size_t valueAt = keyAt + std::strlen(keyPattern);
    size_t valueEnd = text.find('\r', valueAt);
    if (valueEnd == std::string_view::npos)
        valueEnd = text.size();
    const size_t length = std::min(valueEnd - valueAt, static_cast<size_t>(outSize - 1));
    // The terminator is already there: out was zeroed, and length is at most outSize - 1.
    std::memcpy(out, text.data() + valueAt, length);
    return true;
}

int32_t KConfigFile::GetInt(const char* section, const char* key) const
{
    char value[256];
    if (!GetString(section, key, value, sizeof value))
        return 0;
    const long number = std::strtol(value, nullptr, 10);
    // Matters where long has 64 bits: 3000000000 becomes 2147483647 instead of wrapping.
    return static_cast<int32_t>(std::clamp<long>(number, INT32_MIN, INT32_MAX));
}
