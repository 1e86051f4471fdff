/*
 * Renders the figures of a finished run in two forms, JSON for programs and labelled lines for
 * people. Both take the same stats, times and state hash and derive the speed through
 * FramesPerSecond, so a new figure has to be added to each.
 */
#include "RunSummary.h"

#include <cstdio>

#include "JsonText.h"

namespace sim {

double RunSummary::FramesPerSecond() const
{
    // Zero instead of a division by zero when no time was measured.
    return wallSeconds > 0.0 ? static_cast<double>(stats.frames) / wallSeconds : 0.0;
}

std::string RunSummary::Json() const
{
    // The temporary object lives until the end of this statement, and Text returns its own string.
    return JsonObject()
        .Add("frames", stats.frames)
        .Add("levelReached", stats.levelReached)
        .Add("levelsCleared", stats.levelsCleared)
        .Add("routeFinished", stats.routeFinished)
        .Add("score", stats.score)
        .Add("continues", stats.continues)
        .Add("shipLosses", stats.shipLosses)
        .Add("simulatedSeconds", simulatedSeconds)
        .Add("wallSeconds", wallSeconds)
        .Add("framesPerSecond", FramesPerSecond())
        .Add("stateHash", stateHash)
        .Text();
}

std::string RunSummary::Text() const
{
    char text[1024];
    // The cast matches %lld; snprintf cuts off text beyond the buffer.
    std::snprintf(text, sizeof text,
                  "frames: %lld\nlevel reached: %d\nlevels cleared: %d\nroute finished: %s\nscore: %d\n"
                  "continues: %d\nship losses: %d\nsimulated seconds: %.2f\nwall seconds: %.3f\n"
                  "frames per second: %.0f\nstate hash: %s\n",
                  static_cast<long long>(stats.frames), stats.levelReached, stats.levelsCleared,
                  stats.routeFinished ? "yes" : "no", stats.score, stats.continues, stats.shipLosses,
                  simulatedSeconds, wallSeconds, FramesPerSecond(), stateHash.c_str());
    return text;
}

}  // namespace sim
