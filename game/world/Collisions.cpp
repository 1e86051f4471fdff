#include "world/Collisions.h"

#include "player/PlayerShots.h"
#include "session/LevelModel.h"

bool RectsOverlap(float left1, float top1, float right1, float bottom1, float left2, float top2,
                  float right2, float bottom2)
{
    return !(top1 > bottom2 || bottom1 < top2 || left1 > right2 || right1 < left2);
}

bool BoxesOverlap(const HitBox& a, const HitBox& b)
{
    return RectsOverlap(a.left, a.top, a.right, a.bottom, b.left, b.top, b.right, b.bottom);
}

HitBox AlienBox(const Alien& alien)
{
    return {alien.x + alien.hitInsetLeft, alien.y + alien.hitInsetTop,
            alien.x + alien.width - alien.hitInsetRight, alien.y + alien.height - alien.hitInsetBottom};
}

HitBox ShipBox(float shipX, float shipY)
{
    return {shipX + 10.0f, shipY + 10.0f, shipX + 36.0f, shipY + 60.0f};
}

HitBox TwinBox(float shipX, float shipY)
{
    return {shipX + 53.0f, shipY + 10.0f, shipX + 78.0f, shipY + 60.0f};
}

HitBox ShotBox(const Shot& shot, bool flame)
{
    const float inset = flame ? 2.0f : 0.0f;
    return {shot.x + inset, shot.y + inset, shot.x + shot.width - 2.0f, shot.y + shot.height - 2.0f};
}
