/*
 * Checks compiled levels and dive paths by rebuilding their paths as points and comparing these
 * and the aliens' places with the screen. For a level, one checker object goes through the header
 * and then wave by wave, gathering findings, alien and boss counts and resting places. The checks
 * on the level as a whole read those totals, so they come after the last wave. Describe turns a
 * finding into a message line, and HasErrors tells whether any finding is more than a warning.
 */
#include "Checks.h"

#include <algorithm>
#include <cmath>

#include "AlienKinds.h"
#include "session/PathTable.h"

namespace leveltool {

namespace {

constexpr float kScreenWidth = 800.0f;
constexpr float kScreenHeight = 600.0f;
constexpr int32_t kLastClockValue = -1;  // the level clock stops here
constexpr int32_t kWaveSoundLead = 50;   // the wave-start sound plays this long after the start
constexpr std::size_t kShortestEntryPath = 8;
constexpr float kLowestRestingBottom = 380.0f;  // the ship starts at 430 (486 on the tiger route)
constexpr float kWidestAlien = 780.0f;          // a new dive column is drawn from 780 - width

// Points exactly on an edge count as on the screen.
bool OnScreen(const PathPoint& p)
{
    return p.x >= 0 && p.x <= kScreenWidth && p.y >= 0 && p.y <= kScreenHeight;
}

class LevelChecker {
public:
    // Keeps only a reference, so the level must outlive the checker.
    explicit LevelChecker(const LevelData& level) : level(level) {}

    std::vector<Finding> Run()
    {
        CheckHeader();
        // The clamp keeps a negative or too large layer count from indexing outside the level's
        // layers.
        for (int32_t i = 0; i < std::clamp<int32_t>(level.layerCount, 0, kLayersPerLevel); ++i) {
            CheckWave(i);
        }
        // A level without waves has already been reported by CheckHeader and gets no second error
        // here.
        if (level.layerCount > 0 && aliens == 0) {
            Add(Severity::Error, -1, -1, "the level holds no alien");
        }
        if (bosses > 1) {
            Add(Severity::Error, -1, -1, "more than one leviathan: the boss's counters are shared");
        }
        CheckCrowding();
        // The findings are moved out, so a checker is good for one run.
        return std::move(findings);
    }

private:
    void Add(Severity severity, int32_t layer, int32_t slot, std::string message)
    {
        findings.push_back({severity, layer, slot, std::move(message)});
    }

    void CheckHeader()
    {
        if (level.layerCount < 1) {
            Add(Severity::Error, -1, -1, "the level has no waves");
        }
        // A name that fills the whole array has no terminator; find then returns the array's end
        // and all of it is checked.
        const auto end = std::find(level.levelName.begin(), level.levelName.end(), '\0');
        if (end == level.levelName.begin()) {
            Add(Severity::Warning, -1, -1, "the level has no name for its title");
        }
        // Accepts 0x20 to 0x7E. Bytes from 0x80 up fail either way: where char is signed they are
        // negative and fall below 0x20, otherwise they are above 0x7F.
        if (std::any_of(level.levelName.begin(), end, [](char c) { return c < 0x20 || c >= 0x7F; })) {
            Add(Severity::Warning, -1, -1, "the name holds characters the title font has no picture for");
        }
    }

    void CheckWave(int32_t i)
    {
        const LevelLayer& layer = level.layers[static_cast<std::size_t>(i)];
        if (layer.startTime < kLastClockValue) {
            Add(Severity::Error, i, -1,
                "the level clock stops at -1 and never reaches this wave's start, "
                "so the level could never end");
        }
        const std::vector<PathPoint> points = BuildPathTable(layer.UsedSegments());
        int32_t waveAliens = 0;
        for (int32_t j = 0; j < kAliensPerLayer; ++j) {
            const Alien& alien = layer.aliens[static_cast<std::size_t>(j)];
            if (alien.active == 1 && alien.kind > 0) {
                // A gap occupies a slot but is no alien, so a wave of gaps alone still counts as
                // empty.
                waveAliens += alien.kind > kGapKind ? 1 : 0;
                // Without path points an alien is taken to rest, so its formation place is still
                // checked.
                const bool leaves = !points.empty() && LeavesAtPathEnd(alien, points.back());
                CheckAlien(i, j, alien, leaves, !points.empty() && OnScreen(points.back()));
            }
        }
        aliens += waveAliens;
        if (waveAliens == 0) {
            Add(Severity::Warning, i, -1, "the wave has no aliens");
            return;
        }
        // A start at 49 puts the sound at -1, the last clock value; a start at 48 would need -2
        // and gets the warning.
        if (layer.startTime < kWaveSoundLead - 1) {
            Add(Severity::Warning, i, -1,
                "the wave starts too late in the timeline for its wave-start sound");
        }
        CheckEntryPath(i, layer, points);
    }

    void CheckEntryPath(int32_t i, const LevelLayer& layer, const std::vector<PathPoint>& points)
    {
        // Tested before the length, since a wave without segments would otherwise be reported as
        // merely too short.
        if (layer.segmentCount < 1) {
            Add(Severity::Error, i, -1,
                "the wave has no path: its aliens never appear, and a fortress, "
                "titan or leviathan among them would hold the level for ever");
            return;
        }
        if (points.size() < kShortestEntryPath) {
            Add(Severity::Error, i, -1, "the path is too short to be flown");
            return;
        }
        if (std::none_of(points.begin(), points.end(), OnScreen)) {
            Add(Severity::Error, i, -1, "the path never enters the screen");
        } else if (OnScreen(points.front()) && !HasOnlyBoss(layer)) {
            Add(Severity::Warning, i, -1, "the path starts on the screen, so its aliens pop up there");
        }
    }

    // Inactive and gap slots are ignored. A wave of nothing else would pass too, but CheckWave
    // returns before asking about one.
    static bool HasOnlyBoss(const LevelLayer& layer)
    {
        return std::all_of(layer.aliens.begin(), layer.aliens.end(), [](const Alien& a) {
            return a.active != 1 || a.kind <= kGapKind || a.kind == kBossKind;
        });
    }

    void CheckAlien(int32_t i, int32_t j, const Alien& alien, bool fliesThrough, bool pathEndsOnScreen)
    {
        if (alien.kind > kLastAlienKind) {
            Add(Severity::Error, i, j, "kind " + std::to_string(alien.kind) + " is no alien kind (2 to 22)");
            return;
        }
        if (alien.kind == kGapKind) {
            return;
        }
        // Counted before the size test, so a boss without a size still adds to the total that Run
        // checks.
        bosses += alien.kind == kBossKind ? 1 : 0;
        // Written as a negated comparison so that a NaN size is caught as well; the formation
        // place test does the same.
        if (!(alien.width > 0.0f && alien.height > 0.0f)) {
            Add(Severity::Error, i, j, "the alien has no size (no picture for its kind?)");
            return;
        }
        if (alien.width >= kWidestAlien) {
            Add(Severity::Error, i, j, "the alien is too wide to dive");
        }
        if (alien.kind == kBossKind) {
            return;
        }
        if (!fliesThrough) {
            CheckFormationPlace(i, j, alien);
        } else if (pathEndsOnScreen) {
            // The path's end is on the screen, yet the alien's corner, half its size up and left,
            // is not.
            Add(Severity::Warning, i, j, "the path ends too near the edge for its size: it vanishes there");
        }
    }

    void CheckFormationPlace(int32_t i, int32_t j, const Alien& alien)
    {
        // The target is the alien's centre: a target x of 400 and a width of 50 give a place from
        // 375 to 425.
        const float left = alien.targetX - alien.width / 2;
        const float top = alien.targetY - alien.height / 2;
        // Stored before the tests below, so places off the screen also take part in the crowding
        // check.
        places.push_back({i, j, left, top, left + alien.width, top + alien.height});
        if (!(left >= 0 && left + alien.width <= kScreenWidth && top >= 0 &&
              top + alien.height <= kScreenHeight)) {
            Add(Severity::Error, i, j, "its formation place is not on the screen");
        } else if (top + alien.height > kLowestRestingBottom) {
            // With a target y of 360 and a height of 50 the bottom is 385, past the limit of 380.
            Add(Severity::Warning, i, j, "it rests low, where the ship flies");
        }
    }

    // Two aliens resting on the same place hide each other; the first of each pair is named.
    void CheckCrowding()
    {
        for (std::size_t a = 0; a < places.size(); ++a) {
            for (std::size_t b = a + 1; b < places.size(); ++b) {
                if (places[a].Overlaps(places[b])) {
                    Add(Severity::Warning, places[b].layer, places[b].slot,
                        "it rests on top of wave " + std::to_string(places[a].layer + 1) + ", alien " +
                            std::to_string(places[a].slot + 1));
                    // One warning for each earlier alien is enough: three on one spot give two
                    // warnings, second on first and third on second, not three.
                    break;
                }
            }
        }
    }

    struct Place {
        int32_t layer;
        int32_t slot;
        float left, top, right, bottom;

        bool Overlaps(const Place& other) const
        {
            // Overlaps of up to 4 units are let pass. Spans 100 to 150 and 146 to 196 do not
            // collide, since 146 + 4 is not below 150; a second span starting at 145 does.
            constexpr float kTolerance = 4.0f;
            return left + kTolerance < other.right && other.left + kTolerance < right &&
                   top + kTolerance < other.bottom && other.top + kTolerance < bottom;
        }
    };

    const LevelData& level;
    std::vector<Finding> findings;
    std::vector<Place> places;
    int32_t aliens = 0;
    int32_t bosses = 0;
};

}  // namespace

// Tests the top-left corner, with the path's end as the alien's centre, so the edges are not
// alike. An alien 50 wide leaves on the left when the path ends at x 20 (corner -5), but on the
// right it stays at 810 (corner 785) and leaves only beyond 825.
bool LeavesAtPathEnd(const Alien& alien, const PathPoint& pathEnd)
{
    const float x = static_cast<float>(pathEnd.x) - alien.width / 2;
    const float y = static_cast<float>(pathEnd.y) - alien.height / 2;
    return x > kScreenWidth || x < 0 || y > kScreenHeight || y < 0;
}

std::vector<Finding> CheckLevel(const LevelData& level)
{
    return LevelChecker(level).Run();
}

std::vector<Finding> CheckDivePath(const LevelLayer& path)
{
    std::vector<Finding> findings;
    const auto add = [&](Severity severity, std::string message) {
        findings.push_back({severity, -1, -1, std::move(message)});
    };
    // Returns at once, as the checks below need a first segment and its points.
    if (path.segmentCount < 1) {
        add(Severity::Error, "the dive path has no segments");
        return findings;
    }
    const PathSegment& first = path.segments[0];
    if (first.startX != 0.0 || first.startY != 0.0) {
        add(Severity::Error, "a dive path starts at [0, 0], where the alien rests");
    }
    const std::vector<PathPoint> points = BuildPathTable(path.UsedSegments());
    if (points.size() <= 3) {
        add(Severity::Error, "a dive path needs more than 3 points");
    }
    return findings;
}

bool HasErrors(const std::vector<Finding>& findings)
{
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding& f) { return f.severity == Severity::Error; });
}

std::string Describe(const Finding& finding, const std::string& file, const LevelSource* source)
{
    std::string text = file;
    // A line of 0 or less means that none is known, and the file name then stands alone.
    const int line = source ? source->LineOf(finding.layer, finding.slot) : 0;
    if (line > 0) {
        text += ":" + std::to_string(line);
    }
    text += ": ";
    if (finding.layer >= 0) {
        // Waves and slots are counted from 0 inside and from 1 in messages.
        text += "wave " + std::to_string(finding.layer + 1);
        if (finding.slot >= 0) {
            text += ", alien " + std::to_string(finding.slot + 1);
        }
        text += ": ";
    }
    text += finding.severity == Severity::Error ? "error: " : "warning: ";
    return text + finding.message;
}

}  // namespace leveltool
