#include "Commands.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>

#include "AlienPictures.h"
#include "Checks.h"
#include "ContentError.h"
#include "ContentFiles.h"
#include "DataBuild.h"
#include "Preview.h"
#include "RouteText.h"
#include "system/KSystem.h"

namespace leveltool {

namespace {

namespace fs = std::filesystem;

// Exit statuses: 1 when the content or a file is at fault, 2 when the command line is; success is
// 0.
constexpr int kProblems = 1;
constexpr int kBadUsage = 2;

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Arguments {
    std::vector<std::string> files;
    // The transparent comparison lets Option search with a string_view without building a string.
    std::map<std::string, std::string, std::less<>> options;

    // An option that is absent and one given an empty value look the same to the caller.
    std::string Option(std::string_view name) const
    {
        const auto found = options.find(name);
        return found == options.end() ? "" : found->second;
    }
};

// Plain arguments are files; every option takes one value.
Arguments Parse(const std::vector<std::string>& arguments, std::initializer_list<std::string_view> known)
{
    Arguments parsed;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!argument.starts_with("--")) {
            parsed.files.push_back(argument);
            continue;
        }
        // Names are compared with their dashes, and an option in last place has no value to take.
        if (std::find(known.begin(), known.end(), argument) == known.end() || i + 1 == arguments.size()) {
            throw UsageError("unknown option or option without its value: " + argument);
        }
        // The next argument is taken as the value whatever it looks like, and a repeated option
        // keeps its last value.
        parsed.options[argument] = arguments[++i];
    }
    return parsed;
}

// The data folder given, else the one beside the program, as the game finds its own.
fs::path DataFolder(const Arguments& arguments)
{
    const std::string given = arguments.Option("--data");
    if (!given.empty()) {
        return given;
    }
    KSystem::InitPaths();
    return KSystem::MakePath("data");
}

// The pictures give the aliens their sizes. Without them a text level cannot be compiled, but a
// binary one can still be written as text (its sizes then appear as fields).
AlienPictures LoadPictures(const Arguments& arguments, bool required)
{
    const fs::path data = DataFolder(arguments);
    // Only a missing catalogue is excused; one that exists but names an unreadable picture still
    // throws.
    if (!required && !fs::exists(data / "sprites" / "sprites.ini")) {
        return AlienPictures();
    }
    return AlienPictures::FromDataFolder(data);
}

void Print(const std::vector<Finding>& findings, const LoadedContent& loaded)
{
    for (const Finding& finding : findings) {
        std::fprintf(stderr, "%s\n", Describe(finding, loaded.source.file, &loaded.source).c_str());
    }
}

std::vector<Finding> CheckContent(const LoadedContent& loaded)
{
    std::vector<Finding> findings = loaded.loadWarnings;
    const std::vector<Finding> checked =
        loaded.kind == ContentKind::Level ? CheckLevel(*loaded.level) : CheckDivePath(*loaded.path);
    findings.insert(findings.end(), checked.begin(), checked.end());
    return findings;
}

// Goes on to the next level after findings with errors, so one run reports them all. A level that
// cannot be loaded throws instead and ends the whole command.
bool ValidateRoute(const fs::path& file, const AlienPictures& pictures)
{
    // The track list is looked for one folder above the route's own: content/tiger/route.toml
    // leads to content/music.toml.
    const Route route = ReadRoute(file, ReadMusicTracks(file.parent_path().parent_path() / "music.toml"));
    bool clean = true;
    for (const RouteLevel& level : route.levels) {
        const LoadedContent loaded = LoadContent(level.text, pictures);
        const std::vector<Finding> findings = CheckContent(loaded);
        Print(findings, loaded);
        clean = clean && !HasErrors(findings);
    }
    return clean;
}

// Calls the command body and maps its exceptions to an exit status. Only bad usage gets the
// program's name in front, as the other messages start with what failed. Exception types not
// listed here pass through to the caller.
template <typename Action>
int Run(Action action)
{
    try {
        return action();
    } catch (const UsageError& error) {
        std::fprintf(stderr, "quorvex-level: %s\n", error.what());
        return kBadUsage;
    } catch (const ContentError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return kProblems;
    } catch (const fs::filesystem_error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return kProblems;
    }
}

}  // namespace

int Compile(const std::vector<std::string>& arguments)
{
    return Run([&] {
        const Arguments parsed = Parse(arguments, {"--data"});
        if (parsed.files.size() != 2) {
            throw UsageError("compile takes a text file and the file to write");
        }
        const LoadedContent loaded = LoadContent(parsed.files[0], LoadPictures(parsed, true));
        if (!loaded.fromText) {
            throw UsageError(parsed.files[0] + " is already compiled");
        }
        const std::vector<Finding> findings = CheckContent(loaded);
        Print(findings, loaded);
        // Errors stop the command before anything is written, so an existing output file stays as
        // it was. Warnings are printed but do not stop it.
        if (HasErrors(findings)) {
            return kProblems;
        }
        WriteFileBytes(parsed.files[1], loaded.kind == ContentKind::Level ? LevelImage(*loaded.level)
                                                                          : DivePathImage(*loaded.path));
        return 0;
    });
}

int Decompile(const std::vector<std::string>& arguments)
{
    return Run([&] {
        const Arguments parsed = Parse(arguments, {"--data"});
        if (parsed.files.size() != 2) {
            throw UsageError(
                "decompile takes a level or dive path file and the text file to write (- for the output)");
        }
        // Loading and writing use the same pictures, so the sizes left out of the text are those
        // that these pictures supply again.
        const AlienPictures pictures = LoadPictures(parsed, false);
        const LoadedContent loaded = LoadContent(parsed.files[0], pictures);
        const std::string text = loaded.kind == ContentKind::Level
                                     ? ExactLevelText(*loaded.level, pictures)
                                     : ExactDivePathText(*loaded.path, pictures);
        if (parsed.files[1] == "-") {
            WriteStandardOutput(text);
        } else {
            WriteTextFile(parsed.files[1], text);
        }
        return 0;
    });
}

int Validate(const std::vector<std::string>& arguments)
{
    return Run([&] {
        const Arguments parsed = Parse(arguments, {"--data"});
        if (parsed.files.empty()) {
            throw UsageError("validate takes level, dive path or route.toml files");
        }
        const AlienPictures pictures = LoadPictures(parsed, true);
        bool clean = true;
        for (const std::string& file : parsed.files) {
            if (fs::path(file).filename() == "route.toml") {
                // ValidateRoute stands on the left of && so that it runs, and prints its findings,
                // even after an earlier file has failed.
                clean = ValidateRoute(file, pictures) && clean;
                continue;
            }
            const LoadedContent loaded = LoadContent(file, pictures);
            const std::vector<Finding> findings = CheckContent(loaded);
            Print(findings, loaded);
            clean = clean && !HasErrors(findings);
        }
        return clean ? 0 : kProblems;
    });
}

int Preview(const std::vector<std::string>& arguments)
{
    return Run([&] {
        const Arguments parsed = Parse(arguments, {"--data", "--out"});
        const std::string out = parsed.Option("--out");
        if (parsed.files.empty() || out.empty()) {
            throw UsageError("preview takes one level, or dive paths, and --out PNG");
        }
        const AlienPictures pictures = LoadPictures(parsed, false);
        std::vector<LoadedContent> loaded;
        std::vector<NamedDivePath> paths;
        for (const std::string& file : parsed.files) {
            loaded.push_back(LoadContent(file, pictures));
            if (loaded.back().kind == ContentKind::DivePath) {
                // The pointer refers to the object that the loaded entry owns, not to the entry
                // itself, so it stays good when the vector grows. The vector must live until the
                // drawing is done.
                paths.push_back({fs::path(file).stem().string(), loaded.back().path.get()});
            }
        }
        // One level alone or dive paths alone can be drawn. Two levels give 0 paths for 2 files,
        // and a level with a dive path gives 1 for 2, so both end in the usage error.
        if (paths.empty() && loaded.size() == 1) {
            PreviewLevel(*loaded[0].level, pictures, LevelNotes{parsed.files[0], {}, false}, out);
        } else if (paths.size() == loaded.size()) {
            PreviewDivePaths(paths, out);
        } else {
            throw UsageError("preview draws one level or any number of dive paths");
        }
        return 0;
    });
}

int Build(const std::vector<std::string>& arguments)
{
    return Run([&] {
        const Arguments parsed = Parse(arguments, {"--content", "--data", "--review"});
        BuildFolders folders{parsed.Option("--content"), parsed.Option("--data"), parsed.Option("--review")};
        // The review folder may be left out, but stray plain arguments are refused, since build
        // takes its folders through options only.
        if (folders.content.empty() || folders.data.empty() || !parsed.files.empty()) {
            throw UsageError("build takes --content DIR --data DIR [--review DIR]");
        }
        const auto start = std::chrono::steady_clock::now();
        const BuildSummary summary = BuildContent(folders);
        // Warnings do not change the exit status; a build fails only by an exception.
        for (const std::string& warning : summary.warnings) {
            std::fprintf(stderr, "%s\n", warning.c_str());
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        std::printf("quorvex-level: %d routes, %d levels, %d dive paths in %.1f s\n", summary.routes,
                    summary.levels, summary.divePaths, took.count());
        return 0;
    });
}

}  // namespace leveltool
