/*
 * Replaces the platform clock with a hand-moved one and restores the former clock on destruction,
 * so nested instances must end in reverse order.
 */
#pragma once

#include <atomic>

#include "platform/Clock.h"
#include "platform/Platform.h"

// A clock the test moves by hand, installed for the life of the object.
class TestClock : public platform::Clock {
public:
    TestClock() : previous(platform::Current().clock) { platform::Current().clock = this; }
    ~TestClock() override { platform::Current().clock = previous; }
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    uint32_t Milliseconds() override { return now.load(); }
    void Set(uint32_t ms) { now = ms; }
    void Advance(uint32_t ms) { now += ms; }
    void WaitUntilElapsed(uint32_t since, uint32_t ms) override
    {
        // Unsigned subtraction stays right across wraparound. At 1000, waiting 50 ms since 990
        // moves the clock to 1040.
        if (now.load() - since < ms) now = since + ms;
    }

private:
    platform::Clock* previous;
    std::atomic<uint32_t> now = 1000;
};
