#pragma once

struct Alien;
struct Shot;

// The one collision test of the game: axis-aligned boxes, touching counts as overlapping.
struct HitBox {
    float left;
    float top;
    float right;
    float bottom;
};

bool RectsOverlap(float left1, float top1, float right1, float bottom1, float left2, float top2,
                  float right2, float bottom2);
bool BoxesOverlap(const HitBox& a, const HitBox& b);

HitBox AlienBox(const Alien& alien);
// The ship's box from its top-left, and its twin's beside it.
HitBox ShipBox(float shipX, float shipY);
HitBox TwinBox(float shipX, float shipY);
// Flames (pool B) are two pixels narrower on the left and at the top.
HitBox ShotBox(const Shot& shot, bool flame);
