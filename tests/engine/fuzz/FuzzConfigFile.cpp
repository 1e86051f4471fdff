// Any bytes as an INI file, looked up with section and key names taken from the same bytes.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "system/KConfigFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/quorvex_fuzz_" + std::to_string(getpid()) + ".ini";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    KConfigFile ini;
    if (!ini.Open(path.c_str()))
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // A 30-byte input gives its first 10 bytes as the section and the next 20 as the key; from 300
    // bytes up the section stays at 100 and the key at 40.
    const std::string section = text.substr(0, std::min<size_t>(size, 300) / 3);
    const std::string key = text.substr(section.size(), std::min<size_t>(size - section.size(), 40));
    char value[16];
    // Success must leave a terminated string shorter than out, so with out 0 any success traps and
    // with 1 only an empty value passes.
    for (int out : {0, 1, 2, 16}) {
        if (ini.GetString(section.c_str(), key.c_str(), value, out) && std::strlen(value) >= static_cast<size_t>(out))
            __builtin_trap();
    }
    ini.GetInt(section.c_str(), key.c_str());
    ini.GetInt("Level1", "L1");
    return 0;
}
