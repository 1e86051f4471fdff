/*
 * Finds the base folder, builds file paths from it, and passes clock, message and document
 * requests to the current platform's services. The folder and the last built path live in the
 * global systemState, which no lock guards. A folder set through SetBaseFolder wins over the
 * executable's until it is reset. Without a clock the time is 0, and without dialogs the requests
 * do nothing.
 */
#include "system/KSystem.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <cstring>
#include <initializer_list>

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"

SystemState systemState;

static void CopyCut(char* to, const char* from)
{
    // Cuts at 4095 bytes and leaves room for the terminator. memmove allows from to overlap the
    // target, as when GetBaseFolder's result is passed back to SetBaseFolder.
    const size_t length = strnlen(from, KSystem::PathCapacity - 1);
    std::memmove(to, from, length);
    to[length] = '\0';
}

static void CutAtLastSlash(char* path)
{
    // "/opt/game/run" becomes "/opt/game", while "/run" becomes "/" rather than empty text.
    char* slash = std::strrchr(path, '/');
    if (slash && slash > path)
        *slash = '\0';
    else if (slash)
        slash[1] = '\0';  // the executable lies in "/"
}

// The full name of the running file, its folders separated by slashes; false when it is unknown.
static bool ExecutableFile(char (&exe)[KSystem::PathCapacity])
{
#ifdef _WIN32
    // A name that doesn't fit is cut and reported with the full buffer size, hence the second
    // test.
    const DWORD length = GetModuleFileNameA(nullptr, exe, sizeof exe);
    if (length == 0 || length >= sizeof exe)
        return false;
    for (char* c = exe; *c; ++c)
        if (*c == '\\')
            *c = '/';
#else
    // The kernel's own name of the running file, every link resolved: started through an
    // installed link (games/quorvex), the game still finds the folder its data lies in.
    const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    // readlink writes no terminator; the byte held back in its size argument leaves room for one.
    if (length <= 0)
        return false;
    exe[length] = '\0';
#endif
    return true;
}

void KSystem::InitPaths()
{
    if (systemState.folderChosen)
        return;
    char exe[PathCapacity] = {};
    if (!ExecutableFile(exe)) {
        systemState.executableFolder[0] = '\0';
        return;
    }
    CutAtLastSlash(exe);
    CopyCut(systemState.executableFolder, exe);
}

void KSystem::SetBaseFolder(const char* folder)
{
    // Cleared for a null or empty folder, since InitPaths returns at once while it is set.
    systemState.folderChosen = folder && folder[0];
    if (!systemState.folderChosen) {
        systemState.executableFolder[0] = '\0';
        InitPaths();
        return;
    }
    CopyCut(systemState.executableFolder, folder);
    const size_t length = std::strlen(systemState.executableFolder);
    // One trailing slash is dropped, but a lone "/" stays as the root.
    if (length > 1 && systemState.executableFolder[length - 1] == '/')
        systemState.executableFolder[length - 1] = '\0';
}

const char* KSystem::GetBaseFolder()
{
    // Looks the folder up on first use, so calling InitPaths beforehand is optional.
    if (!systemState.executableFolder[0])
        InitPaths();
    return systemState.executableFolder;
}

const char* KSystem::MakePath(const char* relativePath)
{
    char* result = systemState.pathResult;
    // The buffer is cleared before relativePath is read, so the argument must not be an earlier
    // result of this function.
    std::memset(result, 0, PathCapacity);
    const char* folder = GetBaseFolder();
    const char* rest = relativePath ? relativePath : "";
    if (*rest == '\\' || *rest == ':' || *rest == '/')
        ++rest;
    const size_t folderLength = std::strlen(folder);
    // Only a folder such as "/" brings its own slash; adding another would double it.
    const char* separator = folderLength > 0 && folder[folderLength - 1] == '/' ? "" : "/";
    size_t at = 0;
    // With folder "/opt/game", "\data\a.tga" gives "/opt/game/data/a.tga". The limit on at spans
    // all three parts, and the zeroed buffer supplies the terminator.
    for (const char* part : {folder, separator, rest})
        for (; *part && at < PathCapacity - 1; ++part)
            result[at++] = *part;
    for (char* c = result; *c; ++c)
        if (*c == '\\')
            *c = '/';
    return result;
}

uint32_t KSystem::GetMilliseconds()
{
    platform::Clock* clock = platform::Current().clock;
    return clock ? clock->Milliseconds() : 0;
}

void KSystem::ShowError(const char* title, const char* text)
{
    if (platform::Dialogs* dialogs = platform::Current().dialogs)
        dialogs->ShowMessage(title, text);
}

void KSystem::OpenDocument(const char* pathOrUrl, bool)
{
    if (platform::Dialogs* dialogs = platform::Current().dialogs)
        dialogs->OpenDocument(pathOrUrl);
}

void KSystem::QuadBezier(KVector2* out, const KVector2& end, const KVector2& control,
                         const KVector2& start, double t)
{
    if (!out)
        return;
    const double r = 1.0 - t;
    // The end point comes before the start in the parameters, yet t = 0 gives start and t = 1
    // gives end. At t = 0.5 the weights are 0.25, 0.5 and 0.25.
    out->x = start.x * r * r + control.x * 2.0 * t * r + end.x * t * t;
    out->y = start.y * r * r + control.y * 2.0 * t * r + end.y * t * t;
}

void KSystem::CubicBezier(KVector2* out, const KVector2& p0, const KVector2& p3, const KVector2& p1,
                          const KVector2& p2, double t)
{
    if (!out)
        return;
    const double r = 1.0 - t;
    // The four weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125. The
    // parameters list both end points before the control points.
    const double b0 = r * r * r;
    const double b1 = 3.0 * r * r * t;
    const double b2 = 3.0 * r * t * t;
    const double b3 = t * t * t;
    out->x = p0.x * b0 + p1.x * b1 + p2.x * b2 + p3.x * b3;
    out->y = p0.y * b0 + p1.y * b1 + p2.y * b2 + p3.y * b3;
}
