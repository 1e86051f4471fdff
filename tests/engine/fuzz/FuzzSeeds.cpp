// Writes a small picture of every kind into the folder named on the command line, as the
// picture fuzzer's starting corpus.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "PictureWriter.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_engine_seeds FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    mkdir(folder.c_str(), 0755);
    const SamplePicture picture = MakeQuadrants(7, 5, true);
    const struct {
        const char* name;
        PictureType type;
    } kinds[] = {{"seed.tga", PictureType::Tga}, {"seed.jpg", PictureType::Jpg}, {"seed.bmp", PictureType::Bmp},
                 {"seed.png", PictureType::Png}, {"seed.pcx", PictureType::Pcx}, {"seed.tif", PictureType::Tif}};
    for (const auto& kind : kinds)
        if (!WritePicture((folder + "/" + kind.name).c_str(), kind.type, picture, true))
            return 1;
    return 0;
}
