#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "AlienPictures.h"
#include "session/LevelModel.h"

// Review pictures (PNG) for the designer. A level: the screen with a margin around it, each
// wave's path as the game samples it, in its own colour, with arrows along its direction, its
// number and start at the path's entry, its aliens drawn at their formation places, the ship's
// place, and a legend of the waves. The dive paths: one panel per path, drawn from the resting
// place (the cross) the dive starts from.
namespace leveltool {

struct LevelNotes {
    std::string title;                 // first line, the level's place: "eagle, level 3"
    std::vector<std::string> details;  // further lines: the route's settings for the level
    bool shipRowFixed = false;         // the ship only moves sideways (its row is drawn)
};

// Throw a ContentError when the picture cannot be written.
void PreviewLevel(const LevelData& level, const AlienPictures& pictures, const LevelNotes& notes,
                  const std::filesystem::path& png);

struct NamedDivePath {
    std::string name;
    const LevelLayer* path = nullptr;
};

void PreviewDivePaths(const std::vector<NamedDivePath>& paths, const std::filesystem::path& png);

// Frees the font caches that cairo and fontconfig keep for the whole process, so a finished run
// leaves nothing behind (the sanitizer build checks). Only once no picture is being drawn.
void ReleaseTextCaches();

}  // namespace leveltool
