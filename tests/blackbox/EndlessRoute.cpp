// Writes route 1 ("eagle") as one level that never ends into a game folder, for a black-box run
// on a build whose data set has no routes yet:  blackbox_route GAME_FOLDER
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "session/LevelFile.h"
#include "session/LevelModel.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: blackbox_route GAME_FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "data" / "levels" / "eagle";
    std::filesystem::create_directories(folder);
    LevelData level;
    level.layerCount = 1;
    std::strncpy(level.levelName.data(), "Black box", level.levelName.size() - 1);
    level.layers[0].startTime = -100;  // the wave waits for a time the level clock never reaches
    level.layers[0].aliens[0].kind = 1;
    level.layers[0].aliens[0].active = 1;
    const std::vector<std::byte> image = WriteLevelImage(level);
    std::ofstream(folder / "level1.lev", std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    std::ofstream(folder / "levels.ini", std::ios::binary) << "[DATA]\r\nL1=data\\levels\\eagle\\level1.lev\r\nB1=0\r\nS1=1\r\n";
    return 0;
}
