/*
 * Compares the engine's generator with the C library's lrand48 draw by draw, then samples the
 * range helpers after seeding the shared generator.
 */
#include "engine/core/Random.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace eng;

TEST(Random, MatchesTheCLibraryGenerator) {
    for (long seed : {7L, 123456789L}) {
        Random48 ours(seed);
        srand48(seed);
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(ours.next(), lrand48()) << "seed " << seed << " draw " << i;
    }
}

TEST(Random, RangesStayInsideTheirBounds) {
    gameRandom().seed48(99);
    for (int i = 0; i < 20000; ++i) {
        int r = int(randRange(1, 3));
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 3);
        float f = fgRangeRand(-12, 12);
        // Half open, unlike randRange above, which may return its upper end.
        ASSERT_GE(f, -12);
        ASSERT_LT(f, 12);
    }
}
