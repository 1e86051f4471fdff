/*
 * Replaces a file's contents by writing a temporary file, flushing it to disk and renaming it over
 * the target. Until the rename, the target keeps its old bytes, so a failed write doesn't damage
 * it.
 */
#include "system/ReplaceContents.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#endif
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The few file calls that differ between the systems.
#ifdef _WIN32
bool FlushToDisk(int fd)
{
    return _commit(fd) == 0;
}

void MakeReadableByAll(int) {}  // Windows files carry no mode bits

// rename() refuses to replace a file on Windows.
bool RenameOver(const std::string& from, const std::string& to)
{
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
#else
bool FlushToDisk(int fd)
{
    return fsync(fd) == 0;
}

void MakeReadableByAll(int fd)
{
    fchmod(fd, 0644);
}

bool RenameOver(const std::string& from, const std::string& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}
#endif

bool WriteAll(int fd, const void* bytes, size_t size)
{
    const char* at = static_cast<const char*>(bytes);
    while (size > 0) {
        // write may take only part of the bytes, so the loop goes on from where it stopped.
        const ssize_t written = write(fd, at, size);
        if (written <= 0)
            return false;
        at += written;
        size -= static_cast<size_t>(written);
    }
    return FlushToDisk(fd);
}

}  // namespace

bool ReplaceContents(const std::string& path, const void* bytes, size_t size)
{
    // Lies in the target's own folder, because a rename can't cross file systems.
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        return false;
    // mkstemp creates the file for its owner alone.
    MakeReadableByAll(fd);
    const bool written = WriteAll(fd, bytes, size);
    // Closed even after a failed write, and before the rename, since Windows won't move a file
    // held open this way.
    const bool closed = close(fd) == 0;
    if (!written || !closed || !RenameOver(temporary, path)) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}
