#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A route in the text: the order of its levels and what the route list ("levels.ini") says of
// each, in content/levels/<route>/route.toml:
//
//     ini = 'data\levels\eagle\levels.ini'    where the game looks for this route's list
//     ship_row_fixed = false                  true when the ship only moves sideways
//
//     [[level]]
//     file = "01-canopy-dawn.toml"            the level's text, beside this file
//     fire_rarity = 1100                      D: larger means fewer shots (0..2000)
//     dive_limit = 1                          K: the most aliens diving at once (0..100)
//     scene = "jungle"                        B: jungle, sea or volcano
//     scroll = 1                              S: 0 slow drift, 1 cruise, 2 rush
//     music = "jungle"                        M: a track of content/levels/music.toml; absent
//                                                keeps the music that is playing
//
// The tracks are named once for all routes in content/levels/music.toml: name = 'data\audio\x.ogg'.
namespace leveltool {

using MusicTracks = std::map<std::string, std::string, std::less<>>;

struct RouteLevel {
    std::filesystem::path text;  // the level's text file
    std::string gameFile;        // L: "data\levels\eagle\01-canopy-dawn.lev"
    int fireRarity = 500;
    int diveLimit = 6;
    int scene = 0;
    int scroll = 0;
    std::optional<std::string> music;  // M: "data\audio\jungle.ogg"
    int line = 0;
};

struct Route {
    std::string name;     // the folder's name: "eagle"
    std::string gameIni;  // "data\levels\eagle\levels.ini"
    bool shipRowFixed = false;
    std::vector<RouteLevel> levels;
};

constexpr std::string_view kSceneNames[] = {"jungle", "sea", "volcano"};

// Throws a ContentError naming the file, line and field of the first problem.
MusicTracks ReadMusicTracks(const std::filesystem::path& file);
Route ReadRoute(const std::filesystem::path& file, const MusicTracks& music);

// The route list as the game reads it: section DATA, keys L, D, K, B, S and M by level number,
// every line ended by CR LF (the game's INI reader ends a value at a carriage return).
std::string RouteIniText(const Route& route);

// Where a game path ("data\levels\x.lev") lies in a data folder: the path after "data\", with
// the native separator. Throws a ContentError for a path outside the data folder.
std::filesystem::path DataFile(const std::filesystem::path& dataFolder, std::string_view gamePath);

}  // namespace leveltool
