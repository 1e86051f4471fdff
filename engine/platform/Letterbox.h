#pragma once

namespace platform {

// Where a picture of the game's size lands in a surface of another size, scaled to fit with its
// aspect kept and centred (black bars fill the rest).
struct Letterbox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

Letterbox FitLetterbox(int gameWidth, int gameHeight, int outWidth, int outHeight);

// A point of the outer surface in game pixels, and back; points outside the picture map beyond
// its edges (negative to the left and above).
void OuterToGame(const Letterbox& box, int gameWidth, int gameHeight, int outX, int outY, int& gameX,
                 int& gameY);
void GameToOuter(const Letterbox& box, int gameWidth, int gameHeight, int gameX, int gameY, int& outX,
                 int& outY);

}  // namespace platform
