#pragma once

#include <cstdint>
#include <memory>

// Read-only lookup in a small INI file held in memory. A lookup finds the first "[section]"
// anywhere in the file, then the first "key=" anywhere after it (even in a later section, or as
// the tail of a longer key), and reads the value up to the next carriage return. No trimming,
// no comments, names are case-sensitive.
class KConfigFile {
public:
    static constexpr int PathCapacity = 260;

    KConfigFile() = default;
    KConfigFile(const KConfigFile&) = delete;
    KConfigFile& operator=(const KConfigFile&) = delete;

    // False for a missing, unreadable or empty file. A missing file keeps the data of the last
    // one opened; an empty one leaves the object empty.
    bool Open(const char* path);
    // False, with out holding empty text, when the section or key is missing; the value is cut to
    // outSize - 1 characters. False without touching out when outSize is 1 or less.
    bool GetString(const char* section, const char* key, char* out, int32_t outSize) const;
    // The value read as atoi reads it; 0 when missing.
    int32_t GetInt(const char* section, const char* key) const;

    const char* GetPath() const { return path; }

private:
    char path[PathCapacity] = {};
    std::unique_ptr<char[]> data;  // the file's bytes and a terminating zero
    int32_t size = 0;
};
