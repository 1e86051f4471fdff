/*
 * Fits the game picture into a surface and converts points between the two, using the box from
 * FitLetterbox for both directions.
 */
#include "platform/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform {

Letterbox FitLetterbox(int gameWidth, int gameHeight, int outWidth, int outHeight)
{
    if (gameWidth <= 0 || gameHeight <= 0 || outWidth <= 0 || outHeight <= 0)
        return {};
    // The smaller ratio wins so that neither side overflows: 800 x 600 in 1920 x 1080 scales by
    // 1.8 to 1440 x 1080 at x 240, y 0.
    const double scale = std::min(static_cast<double>(outWidth) / gameWidth,
                                  static_cast<double>(outHeight) / gameHeight);
    Letterbox box;
    box.width = std::max(1, static_cast<int>(std::lround(gameWidth * scale)));
    box.height = std::max(1, static_cast<int>(std::lround(gameHeight * scale)));
    box.x = (outWidth - box.width) / 2;
    box.y = (outHeight - box.height) / 2;
    return box;
}

static int Rescale(int value, int from, int to)
{
    // Floor, not truncation, keeps points just left of or above the picture negative: -1 * 800 /
    // 1440 gives -1 instead of 0.
    return static_cast<int>(std::floor(static_cast<double>(value) * to / from));
}

void OuterToGame(const Letterbox& box, int gameWidth, int gameHeight, int outX, int outY, int& gameX,
                 int& gameY)
{
    if (box.width <= 0 || box.height <= 0) {
        gameX = outX;
        gameY = outY;
        return;
    }
    gameX = Rescale(outX - box.x, box.width, gameWidth);
    gameY = Rescale(outY - box.y, box.height, gameHeight);
}

// With a box 1440 wide at x 240, game pixel 1 goes to 242 and comes back as 1; its left edge would
// give 241 and come back as 0.
void GameToOuter(const Letterbox& box, int gameWidth, int gameHeight, int gameX, int gameY, int& outX,
                 int& outY)
{
    if (gameWidth <= 0 || gameHeight <= 0) {
        outX = gameX;
        outY = gameY;
        return;
    }
    // Aim at the middle of the game pixel so the round trip lands on the same pixel.
    outX = box.x + static_cast<int>(std::floor((gameX + 0.5) * box.width / gameWidth));
    outY = box.y + static_cast<int>(std::floor((gameY + 0.5) * box.height / gameHeight));
}

}  // namespace platform
