// quorvex-sim: plays the game headless (or watched in a window) as fast as the machine allows,
// by the autopilot, an input script or a replay, and prints what happened. See --help.
#include <cstdio>
#include <cstring>
#include <string>

#include "SimOptions.h"
#include "SimRunner.h"

int main(int argc, char** argv)
{
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(sim::UsageText(), stdout);
        return sim::exitOk;
    }
    std::string error;
    const std::optional<sim::SimOptions> options = sim::ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "quorvex-sim: %s\n%s", error.c_str(), sim::UsageText());
        return sim::exitError;
    }
    sim::SimRunner runner(*options);
    const sim::ExitCode code = runner.Run();
    if (code != sim::exitError) {
        const sim::RunSummary& summary = runner.Summary();
        std::fputs(options->json ? (summary.Json() + "\n").c_str() : summary.Text().c_str(), stdout);
    }
    if (!runner.Problem().empty()) {
        std::fprintf(stderr, "quorvex-sim: %s\n", runner.Problem().c_str());
    }
    return code;
}
