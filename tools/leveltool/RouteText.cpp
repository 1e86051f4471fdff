/*
 * Reads the music track list and a route's TOML into plain records, turns a Route into the game's
 * INI text, and places game paths in a data folder. The tracks are read first, because ReadRoute
 * looks up a level's track name in that map. The readers check as they go and stop with an error
 * at the first problem, while RouteIniText checks nothing and writes the Route as it stands.
 * IsGamePath is the one path rule that the readers and DataFile share.
 */
#include "RouteText.h"

#include <algorithm>

#include "ContentError.h"
#include "TomlReader.h"

namespace leveltool {

namespace {

constexpr std::string_view kDataPrefix = "data\\";

// A game path: relative, backslashes, inside the data folder, no way up and out of it.
bool IsGamePath(std::string_view path)
{
    // Two dots anywhere are refused, so a name like "a..b" fails too, and the prefix has to be in
    // lower case.
    return path.starts_with(kDataPrefix) && path.find('/') == std::string_view::npos &&
           path.find("..") == std::string_view::npos && path.size() < 260;
}

int SceneNumber(const TableReader& level)
{
    const std::string scene = level.RequireString("scene");
    // The position in kSceneNames is the number written as B, so "sea" gives 1. Reordering that
    // array would change the INI output.
    const auto found = std::find(std::begin(kSceneNames), std::end(kSceneNames), scene);
    if (found == std::end(kSceneNames)) {
        level.Fail("scene", "unknown scene \"" + scene + "\" (jungle, sea or volcano)");
    }
    return static_cast<int>(found - std::begin(kSceneNames));
}

// Needs route.name to be set already, since the .lev path is built from it.
RouteLevel ReadRouteLevel(const TableReader& level, const Route& route, const std::filesystem::path& folder,
                          const MusicTracks& music)
{
    level.OnlyKeys({"file", "fire_rarity", "dive_limit", "scene", "scroll", "music"});
    RouteLevel entry;
    entry.line = level.Line();
    const std::string file = level.RequireString("file");
    entry.text = folder / file;
    if (!std::filesystem::is_regular_file(entry.text)) {
        level.Fail("file", "there is no level text " + entry.text.string());
    }
    // The stem drops the folder and the last extension: route eagle with "01-canopy-dawn.toml"
    // gives data\levels\eagle\01-canopy-dawn.lev.
    entry.gameFile =
        "data\\levels\\" + route.name + "\\" + std::filesystem::path(file).stem().string() + ".lev";
    if (!IsGamePath(entry.gameFile)) {
        level.Fail("file", "the level file " + entry.gameFile + " would lie outside the data folder");
    }
    entry.fireRarity = static_cast<int>(level.RequireInteger("fire_rarity", 0, 2000));
    entry.diveLimit = static_cast<int>(level.RequireInteger("dive_limit", 0, 100));
    entry.scene = SceneNumber(level);
    entry.scroll = static_cast<int>(level.RequireInteger("scroll", 0, 2));
    // Without the key, entry.music stays empty and RouteIniText leaves the M line out.
    if (const std::optional<std::string> track = level.String("music")) {
        const auto found = music.find(*track);
        if (found == music.end()) {
            level.Fail("music", "no track \"" + *track + "\" in music.toml");
        }
        entry.music = found->second;
    }
    return entry;
}

}  // namespace

MusicTracks ReadMusicTracks(const std::filesystem::path& file)
{
    const TomlDocument document = TomlDocument::FromFile(file);
    const TableReader root(document, document.Root(), "");
    MusicTracks tracks;
    for (const auto& [key, node] : document.Root()) {
        // A nested table among the tracks fails here, because its value is not text.
        const std::string path = root.RequireString(key.str());
        if (!IsGamePath(path)) {
            root.Fail(key.str(), "a game path such as 'data\\audio\\jungle.ogg' was expected");
        }
        tracks.emplace(std::string(key.str()), path);
    }
    return tracks;
}

Route ReadRoute(const std::filesystem::path& file, const MusicTracks& music)
{
    // Declared before root, which keeps a reference to it.
    const TomlDocument document = TomlDocument::FromFile(file);
    const TableReader root(document, document.Root(), "");
    root.OnlyKeys({"ini", "ship_row_fixed", "level"});
    Route route;
    // The name comes from the folder, so content/levels/eagle/route.toml gives "eagle". It must be
    // set before the loop below, where ReadRouteLevel uses it.
    route.name = file.parent_path().filename().string();
    route.gameIni = root.RequireString("ini");
    if (!IsGamePath(route.gameIni)) {
        root.Fail("ini", "a game path such as 'data\\levels\\eagle\\levels.ini' was expected");
    }
    route.shipRowFixed = root.Bool("ship_row_fixed").value_or(false);
    const toml::array& levels = root.RequireArray("level");
    // A missing key has already failed in RequireArray; this catches a list that is there but
    // empty.
    if (levels.empty()) {
        root.Fail("level", "a route needs at least one level");
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        route.levels.push_back(
            ReadRouteLevel(root.Element(levels, "level", i), route, file.parent_path(), music));
    }
    return route;
}

std::string RouteIniText(const Route& route)
{
    std::string text = "[DATA]\r\n";
    for (std::size_t i = 0; i < route.levels.size(); ++i) {
        const RouteLevel& level = route.levels[i];
        // Level numbers start at 1 in the INI text, the vector at 0.
        const std::string n = std::to_string(i + 1);
        text += "L" + n + "=" + level.gameFile + "\r\n";
        text += "D" + n + "=" + std::to_string(level.fireRarity) + "\r\n";
        text += "K" + n + "=" + std::to_string(level.diveLimit) + "\r\n";
        text += "B" + n + "=" + std::to_string(level.scene) + "\r\n";
        text += "S" + n + "=" + std::to_string(level.scroll) + "\r\n";
        if (level.music) {
            text += "M" + n + "=" + *level.music + "\r\n";
        }
    }
    return text;
}

std::filesystem::path DataFile(const std::filesystem::path& dataFolder, std::string_view gamePath)
{
    if (!IsGamePath(gamePath)) {
        throw ContentError(std::string(gamePath) + ": not a path inside the data folder");
    }
    std::filesystem::path file = dataFolder;
    std::string_view rest = gamePath.substr(kDataPrefix.size());
    // Appending part by part lets the platform put in its own separator: "levels\x.lev" adds the
    // folder levels here and leaves x.lev for the return.
    for (std::size_t cut = rest.find('\\'); cut != std::string_view::npos; cut = rest.find('\\')) {
        file /= std::string(rest.substr(0, cut));
        rest.remove_prefix(cut + 1);
    }
    return file / std::string(rest);
}

}  // namespace leveltool
