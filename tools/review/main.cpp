// quorvex-review: plays the game in the real window and writes a frame of every screen and scene
// worth judging, and a contact sheet of them all.
//
//   quorvex-review OUTPUT_FOLDER [DATA_FOLDER]

#include <cstdio>
#include <string>

#include "ReviewCamera.h"
#include "ReviewTours.h"

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: quorvex-review OUTPUT_FOLDER [DATA_FOLDER]\n");
        return 2;
    }
    review::ReviewCamera camera;
    std::string error;
    if (!review::RunTours(argc == 3 ? argv[2] : "", camera, error) || !camera.WriteAll(argv[1], error)) {
        std::fprintf(stderr, "quorvex-review: %s\n", error.c_str());
        return 1;
    }
    std::printf("quorvex-review: %s/sheet.png\n", argv[1]);
    return 0;
}
