#include "EveryKindScenario.h"

namespace {

class EveryKindTest : public EveryKindScenario {
protected:
    EveryKindTest() : EveryKindScenario(false) {}
};

// The level of every ordinary kind on the headless backends with the generated data set.
TEST_F(EveryKindTest, EveryKindFliesInSettlesSwaysDivesAndFiresAndTheShipWinsItsTwin)
{
    PlayEveryKindLevel();
}

}  // namespace
