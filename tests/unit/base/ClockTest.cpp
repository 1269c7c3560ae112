// The virtual clock: whole seconds round down on both sides of the epoch, and starts or steps beyond what it
// can count are held at its ends instead of wrapping around.
#include <gtest/gtest.h>

#include <limits>

#include "engine/base/Clock.h"

using namespace engine;

TEST(Clock, VirtualSecondsRoundDownAndAdvanceWithTheFrames)
{
    Clock::setVirtual(1700000000.0);
    EXPECT_EQ(Clock::now(), 1700000000);
    for (int i = 0; i < 60; ++i) Clock::advance(1.0 / 60.0);
    EXPECT_EQ(Clock::now(), 1700000001) << "sixty frames are one whole second";
    Clock::setVirtual(-0.5);
    EXPECT_EQ(Clock::now(), -1);
    Clock::setReal();
}

TEST(Clock, StartsAndStepsBeyondItsRangeAreHeldAtTheEnds)
{
    const double huge = 9223372036854775807.0;
    const struct {
        double start;
        double step;
        bool positive;
    } cases[] = {
        {huge, 0, true},
        {-huge, 0, false},
        {4.0e9, 1.0e300, true},
        {-4.0e9, -1.0e300, false},
        {std::numeric_limits<double>::infinity(), 1.0, true},
    };
    for (const auto& c : cases) {
        Clock::setVirtual(c.start);
        Clock::advance(c.step);
        Clock::advance(c.step);
        int64_t now = Clock::now();
        // Held near 146 years from the epoch: never wrapped to the other sign.
        EXPECT_EQ(now > 0, c.positive) << c.start << " + " << c.step;
        EXPECT_GT(now > 0 ? now : -now, 4000000000) << c.start;
        EXPECT_LT(now > 0 ? now : -now, 5000000000) << c.start;
    }
    Clock::setVirtual(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(Clock::now(), 0);
    Clock::setReal();
}
