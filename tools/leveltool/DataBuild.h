#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The generator run: every route of content/levels and every dive path of content/kamikaze is
// read, compiled and checked, and only when all of them pass are the level files, the route
// lists and the dive paths written into the data folder (with review pictures beside it).
//
//   content/levels/music.toml              the tracks by name
//   content/levels/<route>/route.toml      the route's level order and settings (RouteText.h)
//   content/levels/<route>/<name>.toml     its levels          -> data\levels\<route>\<name>.lev
//   content/kamikaze/NN-<name>.toml        the dive paths      -> data\kamikaze\kamiN.spl
namespace leveltool {

struct BuildFolders {
    std::filesystem::path content;
    std::filesystem::path data;
    std::filesystem::path review;  // empty: no review pictures
};

struct BuildSummary {
    int routes = 0;
    int levels = 0;
    int divePaths = 0;
    std::vector<std::string> warnings;
};

// Throws a ContentError listing every error found, before anything is written.
BuildSummary BuildContent(const BuildFolders& folders);

}  // namespace leveltool
