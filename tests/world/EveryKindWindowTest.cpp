#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "EveryKindScenario.h"
#include "platform/Platform.h"
#include "platform/Renderer.h"

namespace {

class EveryKindWindowTest : public EveryKindScenario {
protected:
    EveryKindWindowTest() : EveryKindScenario(true) {}

    // The number of different colours in a coarse grid over the last frame.
    static int ColoursOnScreen()
    {
        std::vector<uint8_t> frame(800 * 600 * 4);
        EXPECT_TRUE(platform::Current().renderer->ReadPixels(frame.data()));
        std::set<uint32_t> colours;
        for (int y = 0; y < 600; y += 10) {
            for (int x = 0; x < 800; x += 10) {
                const uint8_t* p = &frame[(static_cast<size_t>(y) * 800 + static_cast<size_t>(x)) * 4];
                colours.insert(static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16));
            }
        }
        return static_cast<int>(colours.size());
    }
};

// The same level in the real window (Xvfb with Mesa's software OpenGL), whose random values come
// from the real clock: the run differs every time and must hold whatever they are.
TEST_F(EveryKindWindowTest, EveryKindPlaysInTheRealWindow)
{
    PlayEveryKindLevel();
    EXPECT_GT(ColoursOnScreen(), 20) << "the scene, the aliens and the ships reached the window";
}

}  // namespace
