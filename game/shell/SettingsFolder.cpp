/*
 * Decides for a settings file whether it lives beside the executable or in the user's data folder,
 * and reads, replaces or tidies it there. KeptBesideExecutable makes that choice from the install
 * marker and a trial file; nothing is cached, so each public call decides afresh. An empty path
 * means that the user has no data folder, and it is checked before a file is opened, written or
 * searched for.
 */
#include "shell/SettingsFolder.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "system/KSystem.h"
#include "system/RegularFile.h"
#include "system/ReplaceContents.h"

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
    // A leading separator would make the path absolute, and joining an absolute path with
    // fs::path's / discards the folder on its left.
    while (!relative.empty() && (relative.front() == '\\' || relative.front() == '/'))
        relative.erase(0, 1);
    // On POSIX systems a backslash is an ordinary character in a name, so "data\fullscreen.stt"
    // would otherwise become one oddly named file instead of a file in "data".
    for (char& c : relative)
        if (c == '\\')
            c = '/';
    return (fs::path(folder) / relative).string();
}

constexpr const char* ProbePrefix = ".quorvex-write-";
// What mkstemp puts in place of "XXXXXX".
constexpr size_t TemporarySuffixLength = 6;
// A temporary younger than this may belong to a game writing it right now.
constexpr auto StaleAge = std::chrono::minutes(1);

// Only an actual attempt tells: permissions say little to root, nothing about read-only mounts.
bool CanCreateFilesIn(const fs::path& folder)
{
    // mkstemp writes the final name over the X's, so the string must be modifiable; unlink below
    // then uses the name really created.
    std::string probe = (folder / (std::string(ProbePrefix) + "XXXXXX")).string();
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
    // The marker is tested first, so an installed game does not even create a probe. A folder that
    // does not exist fails the probe too and sends the file to the user's folder.
    return !Installed() && CanCreateFilesIn(fs::path(path).parent_path());
}

// An empty file gives 0, which is different from the -1 of a file that did not open. Content
// beyond capacity is left unread without notice.
long ReadAt(const std::string& path, void* bytes, size_t capacity)
{
    FILE* file = path.empty() ? nullptr : OpenRegularFile(path.c_str());
    if (!file)
        return -1;
    const size_t count = std::fread(bytes, 1, capacity, file);
    std::fclose(file);
    return static_cast<long>(count);
}

// The prefix followed by exactly what mkstemp makes of "XXXXXX".
bool IsTemporaryOf(std::string_view name, std::string_view prefix)
{
    // For "fullscreen.stt." (15 characters) only names of exactly 21 can match, such as
    // "fullscreen.stt.aB3xZ9".
    if (name.size() != prefix.size() + TemporarySuffixLength || !name.starts_with(prefix))
        return false;
    const std::string_view suffix = name.substr(prefix.size());
    // The parameter is unsigned char because isalnum is undefined for negative values other than
    // EOF, which a plain char may hold.
    return std::all_of(suffix.begin(), suffix.end(), [](unsigned char c) { return std::isalnum(c); });
}

bool IsStale(const fs::directory_entry& entry)
{
    std::error_code failed;
    const auto written = entry.last_write_time(failed);
    // When the time cannot be read the file counts as fresh and stays.
    return !failed && fs::file_time_type::clock::now() - written > StaleAge;
}

// In the folder of this settings file: its own temporaries and the write probes.
void RemoveStaleIn(const fs::path& file)
{
    const std::string temporaryPrefix = file.filename().string() + ".";
    std::error_code failed;
    // With the error code, a folder that cannot be opened yields an empty range rather than an
    // exception.
    for (const auto& entry : fs::directory_iterator(file.parent_path(), failed)) {
        const std::string name = entry.path().filename().string();
        const bool ours = IsTemporaryOf(name, temporaryPrefix) || IsTemporaryOf(name, ProbePrefix);
        std::error_code ignored;
        // is_regular_file follows links, so the link test is needed to leave a symlink to a
        // regular file alone.
        if (ours && entry.is_regular_file(ignored) && !entry.is_symlink(ignored) && IsStale(entry))
            fs::remove(entry.path(), ignored);
    }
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
        // An empty user file counts as found and ends the search; only a failed open falls back to
        // the file beside the executable.
        if (count >= 0)
            return count;
    }
    return ReadAt(beside, bytes, capacity);
}

void RemoveStaleTemporaries(const char* gamePath)
{
    const std::string beside = BesideExecutable(gamePath);
    if (KeptBesideExecutable(beside))
        RemoveStaleIn(beside);
    const std::string user = InUserFolder(gamePath);
    if (!user.empty())
        RemoveStaleIn(user);
}

bool WriteFile(const char* gamePath, const void* bytes, size_t size)
{
    const fs::path target = WritePath(gamePath);
    if (target.empty())
        return false;
    std::error_code ignored;
    // A failure here is not reported by itself; the result comes from ReplaceContents.
    fs::create_directories(target.parent_path(), ignored);
    return ReplaceContents(target.string(), bytes, size);
}

}  // namespace settings
