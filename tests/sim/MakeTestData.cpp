// Writes the simulation tests' data folder: make_sim_test_data <data folder> <game data folder>.
#include <cstdio>
#include <string>

#include "TestData.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: make_sim_test_data <data folder to write> <the game's data folder>\n", stderr);
        return 2;
    }
    std::string error;
    if (!WriteTestData(argv[1], argv[2], error)) {
        std::fprintf(stderr, "make_sim_test_data: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
