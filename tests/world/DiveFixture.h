#pragma once

#include <functional>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "session/LevelFile.h"
#include "world/KamikazePaths.h"
#include "world/Waves.h"

// Free-flying aliens in the layers of an empty level, with dive paths written to the game's
// folder and loaded as a game start loads them. A frame here is the aliens' part of the world
// update: every layer in order, counting the divers afresh, then the freed ship's flight.
class DiveFixture : public WorldFixture {
protected:
    DiveFixture()
    {
        for (int32_t i = 0; i < 2; ++i) {
            // Free flyers ignore the entry path, but a layer without one is skipped.
            levelModel.levelData.layers[static_cast<std::size_t>(i)].pathPoints = {{0, 0, 180}, {0, 1, 180}};
        }
        Ship().shipX = 700.0f;  // out of the way
        Ship().shipY = 450.0f;
    }

    // A straight drop of `length` pixels from the dive's origin: one point a pixel, heading down.
    static PathSegment Drop(double length)
    {
        return {0.0, 0.0, 0.0, 0.0, length / 3.0, 0.0, length, 0.0, 2.0 * length / 3.0};
    }

    // Dive paths kami0, kami1, ... each of one segment, loaded.
    void UseDivePaths(std::initializer_list<PathSegment> paths)
    {
        int n = 0;
        for (const PathSegment& segment : paths) {
            LevelLayer block;
            block.segmentCount = 1;
            block.segments[0] = segment;
            std::vector<std::byte> record(kLayerRecordSize);
            WriteLayerRecord(block, std::span<std::byte, kLayerRecordSize>(record.data(), kLayerRecordSize));
            folder.WriteBytes("data\\kamikaze\\kami" + std::to_string(n++) + ".spl", record);
        }
        LoadKamikazePaths();
        ASSERT_EQ(kamikaze.kamikazePathCount, n);
    }

    // An alien resting in the formation at (x, y), its place 6 pixels to the left (where it
    // arrived), due to dive once its delay has run down.
    Alien& Rest(int32_t layer, int32_t slot, int32_t kind, float x, float y, int32_t diveDelay = 1)
    {
        Alien& alien = Slot(layer, slot);
        alien = LiveAlien(kind, x, y);
        alien.freeFlight = 1;
        alien.state = 1;
        alien.heading = 180.0f;
        alien.drawAngle = 180.0f;
        alien.prevX = x;
        alien.prevY = y;
        alien.targetX = x - 6.0f;
        alien.targetY = y;
        alien.diveDelay = diveDelay;
        return alien;
    }

    void Frame()
    {
        session.livingAliens = 0;
        session.diversNow = 0;
        for (int32_t i = 0; i < levelModel.layerCount; ++i) {
            UpdateLayer(i);
        }
        session.playerShip->FlyFreedShip();
    }

    // Frames until the condition holds (tested after each frame); the frames run, or -1 when it
    // did not come within the limit.
    int FramesUntil(const std::function<bool()>& condition, int limit = 2000)
    {
        for (int frame = 1; frame <= limit; ++frame) {
            Frame();
            if (condition()) {
                return frame;
            }
        }
        return -1;
    }
};
