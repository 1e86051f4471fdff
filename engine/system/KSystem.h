#pragma once

#include <cstdint>

// A point of a Bezier curve, in double precision.
struct KVector2 {
    double x = 0.0;
    double y = 0.0;
};

// Process-wide services: paths beside the executable, the millisecond clock, the error box,
// opening documents, and the two Bezier evaluators of the spline paths.
class KSystem {
public:
    static constexpr int PathCapacity = 4096;  // bytes of a path, terminator included

    // Finds the executable's folder (unless SetBaseFolder chose one).
    static void InitPaths();
    // Uses this folder instead of the executable's from now on (tests, the simulation runner's
    // --data option). An empty or null folder returns to the executable's.
    static void SetBaseFolder(const char* folder);
    static const char* GetBaseFolder();
    // The folder joined with a game path such as "data\gfx\mouse.tga": one leading "\", ":" or "/"
    // dropped, every backslash turned into "/". The result lives in one shared buffer that the
    // next call overwrites; it is cut to PathCapacity - 1 characters, never overflowing.
    static const char* MakePath(const char* relativePath);

    static uint32_t GetMilliseconds();
    static void ShowError(const char* title, const char* text);
    // The maximised flag is only a wish: the desktop decides how the program opens.
    static void OpenDocument(const char* pathOrUrl, bool maximised);

    // With r = 1 - t: start r^2 + control 2tr + end t^2. A null out does nothing.
    static void QuadBezier(KVector2* out, const KVector2& end, const KVector2& control,
                           const KVector2& start, double t);
    // With r = 1 - t: p0 r^3 + p1 3r^2 t + p2 3r t^2 + p3 t^3. A null out does nothing.
    static void CubicBezier(KVector2* out, const KVector2& p0, const KVector2& p3, const KVector2& p1,
                            const KVector2& p2, double t);
};

struct SystemState {
    char executableFolder[KSystem::PathCapacity] = {};
    bool folderChosen = false;  // set by SetBaseFolder; InitPaths then keeps it
    char pathResult[KSystem::PathCapacity] = {};
};
extern SystemState systemState;
