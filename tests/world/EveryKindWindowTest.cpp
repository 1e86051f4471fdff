#include <gtest/gtest.h>

#include "EveryKindScenario.h"

namespace {

class EveryKindWindowTest : public EveryKindScenario {
protected:
    EveryKindWindowTest() : EveryKindScenario(true) {}
};

// The same level in the real window (Xvfb with Mesa's software OpenGL), whose random values come
// from the real clock: the run differs every time and must hold whatever they are.
TEST_F(EveryKindWindowTest, EveryKindPlaysInTheRealWindow)
{
    PlayEveryKindLevel();
    EXPECT_GT(ColoursOnScreen(), 20) << "the scene, the aliens and the ships reached the window";
}

}  // namespace
