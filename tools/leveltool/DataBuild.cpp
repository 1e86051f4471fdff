/*
 * Builds the game's data folder from the content texts in two phases. The first compiles and
 * checks each route and dive path, collecting findings in one Report; the second writes, and
 * starts only if the Report holds no errors and the output paths have been accepted. Compiled
 * levels and paths stay in memory between the phases. In the second phase old outputs are removed
 * just before their replacements are written, so that order must stay.
 */
#include "DataBuild.h"

#include <algorithm>
#include <memory>
#include <set>

#include "AlienPictures.h"
#include "Checks.h"
#include "ContentError.h"
#include "ContentFiles.h"
#include "Preview.h"
#include "RouteText.h"

namespace leveltool {

namespace {

namespace fs = std::filesystem;

// The index ties a level to its RouteLevel entry. Position in BuiltRoute::levels would not do,
// because a level that fails to compile is left out there.
struct BuiltLevel {
    std::size_t index = 0;  // in the route's levels
    std::unique_ptr<LevelData> level;
};

struct BuiltRoute {
    Route route;
    std::vector<BuiltLevel> levels;
};

// The name is the source file's stem with its number, such as "07-hook-left"; WriteDivePaths cuts
// the number off for the picture's label.
struct BuiltPath {
    std::string name;
    std::unique_ptr<LevelLayer> path;
};

// Collects what the run finds, so that one run reports every problem at once.
struct Report {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;

    // The source gives Describe the text lines to point at; it is null for dive paths.
    void Add(const std::vector<Finding>& findings, const std::string& file, const LevelSource* source)
    {
        for (const Finding& finding : findings) {
            (finding.severity == Severity::Error ? errors : warnings)
                .push_back(Describe(finding, file, source));
        }
    }
};

// Gives the subfolders, or else the .toml files. A missing folder yields an empty list instead of
// an exception.
std::vector<fs::path> SortedEntries(const fs::path& folder, bool wantFolders)
{
    std::vector<fs::path> entries;
    if (!fs::is_directory(folder)) {
        return entries;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (wantFolders ? entry.is_directory() : entry.path().extension() == ".toml") {
            entries.push_back(entry.path());
        }
    }
    // Directory iteration has no set order. Sorting makes runs repeatable and puts the numbered
    // dive paths in sequence, which CompileDivePaths relies on.
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Findings of CheckLevel do not throw: the level is returned even with errors, and BuildContent
// stops later on the Report. Only an unusable file or one of the wrong kind throws.
std::unique_ptr<LevelData> CompileRouteLevel(const RouteLevel& entry, const AlienPictures& pictures,
                                             Report& report)
{
    LoadedContent loaded = LoadContent(entry.text, pictures);
    // A binary level would load as well, but the content tree is meant to hold texts, so it is
    // refused here.
    if (loaded.kind != ContentKind::Level || !loaded.fromText) {
        throw ContentError(entry.text.string() + ": a level text was expected");
    }
    report.Add(CheckLevel(*loaded.level), entry.text.string(), &loaded.source);
    return std::move(loaded.level);
}

void CheckMusic(const Route& route, const fs::path& data, Report& report)
{
    // The set names each missing track once per route, however many levels play it, and in sorted
    // order. A level without a music entry is skipped.
    std::set<std::string> missing;
    for (const RouteLevel& level : route.levels) {
        if (level.music && !fs::exists(DataFile(data, *level.music))) {
            missing.insert(*level.music);
        }
    }
    for (const std::string& track : missing) {
        report.warnings.push_back(route.name + ": the sound set has no " + track + " yet");
    }
}

std::vector<BuiltRoute> CompileRoutes(const fs::path& content, const fs::path& data,
                                      const AlienPictures& pictures, Report& report)
{
    const fs::path levels = content / "levels";
    const MusicTracks music = ReadMusicTracks(levels / "music.toml");
    std::vector<BuiltRoute> routes;
    for (const fs::path& folder : SortedEntries(levels, true)) {
        // A folder without route.toml is passed over silently, so other folders may stand beside
        // the routes.
        if (!fs::exists(folder / "route.toml")) {
            continue;
        }
        // This reference is good only until the next emplace_back, which may move the vector's
        // elements; it is not used past this pass of the loop.
        BuiltRoute& built = routes.emplace_back(BuiltRoute{ReadRoute(folder / "route.toml", music), {}});
        for (std::size_t i = 0; i < built.route.levels.size(); ++i) {
            // Catching per level lets the remaining levels be compiled and their errors reported
            // in the same run. An error in route.toml itself is thrown outside this block and ends
            // the build at once.
            try {
                built.levels.push_back({i, CompileRouteLevel(built.route.levels[i], pictures, report)});
            } catch (const ContentError& error) {
                report.errors.push_back(error.what());
            }
        }
        CheckMusic(built.route, data, report);
    }
    return routes;
}

std::unique_ptr<LevelLayer> CompileDivePath(const fs::path& file, const AlienPictures& pictures,
                                            Report& report)
{
    LoadedContent loaded = LoadContent(file, pictures);
    // The fromText test also keeps out a binary layer record that carries a .toml name.
    if (loaded.kind != ContentKind::DivePath || !loaded.fromText) {
        throw ContentError(file.string() + ": a dive path text was expected");
    }
    report.Add(CheckDivePath(*loaded.path), file.string(), nullptr);
    return std::move(loaded.path);
}

// A dive path's file name starts with its number, two digits: "07-hook-left.toml" is kami7.
std::vector<BuiltPath> CompileDivePaths(const fs::path& content, const AlienPictures& pictures,
                                        Report& report)
{
    std::vector<BuiltPath> paths;
    for (const fs::path& file : SortedEntries(content / "kamikaze", false)) {
        const std::string stem = file.stem().string();
        const int number = static_cast<int>(paths.size());
        // Pads to two digits: 7 gives "07-", 12 gives "12-".
        const std::string expected = (number < 10 ? "0" : "") + std::to_string(number) + "-";
        if (!stem.starts_with(expected)) {
            throw ContentError(file.string() +
                               ": dive paths are numbered from 00 without gaps; this one "
                               "should be named " +
                               expected + "...");
        }
        try {
            paths.push_back({stem, CompileDivePath(file, pictures, report)});
        } catch (const ContentError& error) {
            report.errors.push_back(error.what());
        }
    }
    // An empty or missing folder is an error of the content, not an empty result.
    if (paths.empty()) {
        report.errors.push_back((content / "kamikaze").string() +
                                ": no dive paths, so no alien could ever dive");
    }
    return paths;
}

// Files of an earlier run that this one does not write again would still be read by the game.
void RemoveOld(const fs::path& folder, std::string_view prefix, std::string_view extension)
{
    if (!fs::is_directory(folder)) {
        return;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // An empty prefix matches every name, leaving the extension as the only filter. Subfolders
        // are not searched.
        if (name.starts_with(prefix) && entry.path().extension() == extension) {
            fs::remove(entry.path());
        }
    }
}

LevelNotes NotesFor(const Route& route, std::size_t index)
{
    const RouteLevel& entry = route.levels[index];
    LevelNotes notes;
    // The index counts from 0 and the title from 1: index 0 of 12 levels reads "level 1 of 12".
    notes.title = route.name + " route, level " + std::to_string(index + 1) + " of " +
                  std::to_string(route.levels.size());
    notes.details.push_back("fire rarity " + std::to_string(entry.fireRarity) + ", dive limit " +
                            std::to_string(entry.diveLimit));
    notes.details.push_back(std::string(kSceneNames[entry.scene]) + ", scroll " +
                            std::to_string(entry.scroll) + ", music " + entry.music.value_or("unchanged"));
    notes.shipRowFixed = route.shipRowFixed;
    return notes;
}

void WriteRoute(const BuiltRoute& built, const BuildFolders& folders, const AlienPictures& pictures)
{
    const Route& route = built.route;
    // Must come before the loop below, or it would delete the levels just written.
    RemoveOld(folders.data / "levels" / route.name, "", ".lev");
    for (const BuiltLevel& level : built.levels) {
        const RouteLevel& entry = route.levels[level.index];
        WriteFileBytes(DataFile(folders.data, entry.gameFile), LevelImage(*level.level));
        if (!folders.review.empty()) {
            // The picture takes the text file's stem, not the game file's name, so a reviewer can
            // find the source from it.
            PreviewLevel(*level.level, pictures, NotesFor(route, level.index),
                         folders.review / route.name / (entry.text.stem().string() + ".png"));
        }
    }
    // The route list goes last: if writing a level throws, the list on disk is still the earlier
    // one.
    WriteTextFile(DataFile(folders.data, route.gameIni), RouteIniText(route));
}

void WriteDivePaths(const std::vector<BuiltPath>& paths, const BuildFolders& folders)
{
    const fs::path folder = folders.data / "kamikaze";
    RemoveOld(folder, "kami", ".spl");
    std::vector<NamedDivePath> named;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // The game's file number is the position in the list and has no leading zero:
        // "07-hook-left" at position 7 becomes kami7.spl.
        WriteFileBytes(folder / ("kami" + std::to_string(i) + ".spl"), DivePathImage(*paths[i].path));
        // substr(3) drops the two digits and the dash, giving "kami7: hook-left". The pointer is
        // borrowed, so paths must outlive named.
        named.push_back({"kami" + std::to_string(i) + ": " + paths[i].name.substr(3), paths[i].path.get()});
    }
    if (!folders.review.empty()) {
        PreviewDivePaths(named, folders.review / "kamikaze.png");
    }
}

// Every file the build writes must lie inside the data folder: known before anything is removed
// or written, so that a refused path leaves the data set of the last build as it was.
void CheckOutputPaths(const std::vector<BuiltRoute>& routes, const fs::path& data)
{
    for (const BuiltRoute& built : routes) {
        // The returned path is dropped; the call is made for its check alone.
        DataFile(data, built.route.gameIni);
        for (const RouteLevel& entry : built.route.levels) {
            DataFile(data, entry.gameFile);
        }
    }
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        // The line break goes before each line but the first, so the message has no trailing one.
        text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

}  // namespace

BuildSummary BuildContent(const BuildFolders& folders)
{
    const AlienPictures pictures = AlienPictures::FromDataFolder(folders.data);
    Report report;
    const std::vector<BuiltRoute> routes = CompileRoutes(folders.content, folders.data, pictures, report);
    const std::vector<BuiltPath> paths = CompileDivePaths(folders.content, pictures, report);
    // Up to here the build has only read. Any error ends it now, with the earlier data set
    // untouched; warnings are handed back in the summary.
    if (!report.errors.empty()) {
        throw ContentError(Joined(report.errors));
    }
    CheckOutputPaths(routes, folders.data);
    BuildSummary summary;
    for (const BuiltRoute& route : routes) {
        WriteRoute(route, folders, pictures);
        summary.levels += static_cast<int>(route.levels.size());
    }
    WriteDivePaths(paths, folders);
    summary.routes = static_cast<int>(routes.size());
    summary.divePaths = static_cast<int>(paths.size());
    summary.warnings = std::move(report.warnings);
    return summary;
}

}  // namespace leveltool
