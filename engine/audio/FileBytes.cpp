/*
 * Loads a file whole into the caller's vector, measuring it by seeking to its end so that a
 * refused length is never allocated.
 */
#include "audio/FileBytes.h"

#include "system/RegularFile.h"

#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

long FileLength(std::FILE* file)
{
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    const long length = std::ftell(file);
    if (std::fseek(file, 0, SEEK_SET) != 0) return -1;
    return length;
}

}  // namespace

bool ReadWholeFile(const char* path, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    std::unique_ptr<std::FILE, FileCloser> file(OpenRegularFile(path));
    if (!file) return false;
    const long length = FileLength(file.get());
    // FileLength's -1 for failure and an empty file's 0 are both refused here, before the cast to
    // unsigned could turn -1 into a huge length.
    if (length <= 0 || static_cast<unsigned long>(length) > MaxSoundFileBytes) return false;
    bytes.resize(static_cast<size_t>(length));
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        bytes.clear();
        return false;
    }
    return true;
}
