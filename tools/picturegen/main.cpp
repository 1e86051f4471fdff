// The picture generator: draws every picture, font sheet and sprite of the game into the data
// folder, the desktop resources, and contact sheets for review.
//
//   picturegen --data DIR --resources DIR --content DIR [--review DIR] [--threads N]
//   picturegen --fonte2-table      prints the praise font's character table for FontTables.cpp

#include "FontLayout.h"
#include "PictureSet.h"
#include "ReviewScenes.h"
#include "ReviewSheets.h"
#include "Text.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <thread>

namespace {

// The review flag is set together with its folder. A thread count of zero or less lets Generate
// choose.
struct Options {
    picturegen::Folders folders;
    bool review = false;
    bool printTable = false;
    int threads = 0;
};

// Returns false for an unknown option, for an option without its value, or when one of the three
// required folders is missing. Printing the table needs no folders.
bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that comes last without a value fails its test below and ends in the final
        // branch, so argv is not read past its end.
        const bool hasValue = i + 1 < argc;
        if (arg == "--fonte2-table") {
            options.printTable = true;
        } else if (arg == "--data" && hasValue) {
            options.folders.data = argv[++i];
        } else if (arg == "--resources" && hasValue) {
            options.folders.resources = argv[++i];
        } else if (arg == "--content" && hasValue) {
            options.folders.content = argv[++i];
        } else if (arg == "--review" && hasValue) {
            options.folders.review = argv[++i];
            options.review = true;
        } else if (arg == "--threads" && hasValue) {
            // Text that is not a number gives 0, which means an automatic thread count.
            options.threads = std::atoi(argv[++i]);
        } else {
            return false;
        }
    }
    return options.printTable || (!options.folders.data.empty() &&
                                  !options.folders.resources.empty() &&
                                  !options.folders.content.empty());
}

int Generate(const Options& options)
{
    const auto start = std::chrono::steady_clock::now();
    picturegen::Output output(options.folders);
    // hardware_concurrency may return 0 when the count is unknown, so at least one thread is used.
    const int threads = options.threads > 0
                            ? options.threads
                            : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    picturegen::RunJobs(picturegen::PictureJobs(), output, threads);
    if (options.review) {
        // The entries are taken once, after the jobs have run, and the same collection serves both
        // the sheets and the scenes.
        const auto entries = output.TakeEntries();
        picturegen::WriteReviewSheets(entries, options.folders.review);
        picturegen::WriteReviewScenes(entries, options.folders.review);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("picturegen: picture set written in %.2f s on %d threads\n", seconds, threads);
    return 0;
}

}  // namespace

// Exit codes are 0 for success, 1 for an exception, whose message goes to stderr, and 2 for a
// wrong command line.
int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: picturegen --data DIR --resources DIR --content DIR [--review DIR] "
                     "[--threads N]\n       picturegen --fonte2-table\n");
        return 2;
    }
    try {
        // The font store is filled without a lock, so this comes before RunJobs is given its
        // threads. The table mode passes through here as well, so a missing font stops it too.
        picturegen::LoadFonts();
        if (options.printTable) {
            std::fputs(picturegen::Fonte2TableSource().c_str(), stdout);
            return 0;
        }
        return Generate(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "picturegen: %s\n", e.what());
        return 1;
    }
}
