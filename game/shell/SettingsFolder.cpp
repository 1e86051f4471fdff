#include "shell/SettingsFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "system/KSystem.h"
#include "system/RegularFile.h"

namespace settings {

namespace {

namespace fs = std::filesystem;

std::string BesideExecutable(const char* gamePath)
{
    return KSystem::MakePath(gamePath);
}

std::string InUserFolder(const char* gamePath)
{
    platform::Dialogs* desktop = platform::Current().dialogs;
    const std::string folder = desktop ? desktop->UserDataFolder() : std::string();
    if (folder.empty())
        return {};
    std::string relative = gamePath ? gamePath : "";
    while (!relative.empty() && (relative.front() == '\\' || relative.front() == '/'))
        relative.erase(0, 1);
    for (char& c : relative)
        if (c == '\\')
            c = '/';
    return (fs::path(folder) / relative).string();
}

// Only an actual attempt tells: permissions say little to root, nothing about read-only mounts.
bool CanCreateFilesIn(const fs::path& folder)
{
    std::string probe = (folder / ".quorvex-write-XXXXXX").string();
    const int fd = mkstemp(probe.data());
    if (fd < 0)
        return false;
    close(fd);
    unlink(probe.c_str());
    return true;
}

bool Installed()
{
    std::error_code ignored;
    return fs::exists(KSystem::MakePath(InstalledMarker), ignored);
}

bool KeptBesideExecutable(const std::string& path)
{
    return !Installed() && CanCreateFilesIn(fs::path(path).parent_path());
}

long ReadAt(const std::string& path, void* bytes, size_t capacity)
{
    FILE* file = path.empty() ? nullptr : OpenRegularFile(path.c_str());
    if (!file)
        return -1;
    const size_t count = std::fread(bytes, 1, capacity, file);
    std::fclose(file);
    return static_cast<long>(count);
}

bool WriteAll(int fd, const void* bytes, size_t size)
{
    const char* at = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t written = write(fd, at, size);
        if (written <= 0)
            return false;
        at += written;
        size -= static_cast<size_t>(written);
    }
    return fsync(fd) == 0;
}

}  // namespace

std::string WritePath(const char* gamePath)
{
    const std::string beside = BesideExecutable(gamePath);
    return KeptBesideExecutable(beside) ? beside : InUserFolder(gamePath);
}

long ReadFile(const char* gamePath, void* bytes, size_t capacity)
{
    const std::string beside = BesideExecutable(gamePath);
    if (!KeptBesideExecutable(beside)) {
        const long count = ReadAt(InUserFolder(gamePath), bytes, capacity);
        if (count >= 0)
            return count;
    }
    return ReadAt(beside, bytes, capacity);
}

bool WriteFile(const char* gamePath, const void* bytes, size_t size)
{
    const fs::path target = WritePath(gamePath);
    if (target.empty())
        return false;
    std::error_code ignored;
    fs::create_directories(target.parent_path(), ignored);
    std::string temporary = target.string() + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        return false;
    fchmod(fd, 0644);
    const bool written = WriteAll(fd, bytes, size);
    const bool closed = close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), target.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace settings
