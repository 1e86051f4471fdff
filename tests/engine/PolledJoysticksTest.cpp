#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/PolledJoysticks.h"

namespace {

using platform::PolledJoysticks;

// The system's places (an XInput slot, a winmm id): what is plugged in where, and which places
// the roster asked.
struct FakeSystem {
    std::array<bool, 8> plugged{};
    std::vector<int> asked;

    auto Answers()
    {
        return [this](int place) {
            asked.push_back(place);
            return plugged[place];
        };
    }
};

std::vector<int> Numbering(const PolledJoysticks& joysticks)
{
    std::vector<int> places;
    for (int n = 0; n < joysticks.Count(); ++n)
        places.push_back(joysticks.PlaceOf(n));
    return places;
}

TEST(PolledJoysticks, NumbersThePlacesThatAnswerInTheirOrder)
{
    FakeSystem system;
    system.plugged[1] = system.plugged[3] = system.plugged[6] = true;
    PolledJoysticks joysticks(8);
    EXPECT_EQ(joysticks.Count(), 0);
    EXPECT_EQ(joysticks.PlaceOf(0), -1);
    joysticks.Poll(5000, false, system.Answers());
    EXPECT_EQ(system.asked.size(), 8u) << "the first poll asks every place";
    EXPECT_EQ(Numbering(joysticks), (std::vector<int>{1, 3, 6}));
    EXPECT_EQ(joysticks.PlaceOf(3), -1);
    EXPECT_EQ(joysticks.PlaceOf(-1), -1);
    EXPECT_TRUE(joysticks.IsPlugged(3));
    EXPECT_FALSE(joysticks.IsPlugged(2));
    EXPECT_FALSE(joysticks.IsPlugged(8));
}

// Plugging in, pulling out and plugging in again, poll by poll, with the times between polls.
TEST(PolledJoysticks, FollowsThePlugging)
{
    FakeSystem system;
    system.plugged[0] = system.plugged[2] = true;
    PolledJoysticks joysticks(4);
    uint64_t now = 100;
    joysticks.Poll(now, false, system.Answers());
    ASSERT_EQ(Numbering(joysticks), (std::vector<int>{0, 2}));

    // Pulled out: gone at the next poll, and the one after it moves down to number 0.
    system.plugged[0] = false;
    system.asked.clear();
    joysticks.Poll(now += 14, false, system.Answers());
    EXPECT_EQ(Numbering(joysticks), (std::vector<int>{2}));
    EXPECT_EQ(system.asked, (std::vector<int>{0, 2})) << "between scans only the plugged places are asked";

    // Plugged in again: the empty places wait for the next scan...
    system.plugged[0] = true;
    system.asked.clear();
    joysticks.Poll(now += 14, false, system.Answers());
    EXPECT_EQ(Numbering(joysticks), (std::vector<int>{2}));
    EXPECT_EQ(system.asked, (std::vector<int>{2}));
    // ...a second after the last one.
    joysticks.Poll(100 + PolledJoysticks::RescanMs - 1, false, system.Answers());
    EXPECT_EQ(Numbering(joysticks), (std::vector<int>{2}));
    joysticks.Poll(now = 100 + PolledJoysticks::RescanMs, false, system.Answers());
    EXPECT_EQ(Numbering(joysticks), (std::vector<int>{0, 2}));

    // When the system says its devices changed, the empty places are asked at once.
    system.plugged[3] = true;
    joysticks.Poll(now += 14, false, system.Answers());
    EXPECT_EQ(Numbering(joysticks), (std::vector<int>{0, 2}));
    system.asked.clear();
    joysticks.Poll(now += 14, true, system.Answers());
    EXPECT_EQ(Numbering(joysticks), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(system.asked.size(), 4u);
    // And that scan starts the second again.
    system.plugged[1] = true;
    joysticks.Poll(now + PolledJoysticks::RescanMs - 1, false, system.Answers());
    EXPECT_EQ(joysticks.Count(), 3);
}

TEST(PolledJoysticks, HoldsAtMostItsPlaces)
{
    EXPECT_EQ(PolledJoysticks(-3).Count(), 0);
    PolledJoysticks joysticks(PolledJoysticks::MaxPlaces + 10);
    int highest = -1;
    joysticks.Poll(0, false, [&](int place) {
        highest = place;
        return true;
    });
    EXPECT_EQ(highest, PolledJoysticks::MaxPlaces - 1);
    EXPECT_EQ(joysticks.Count(), PolledJoysticks::MaxPlaces);
}

}  // namespace
