/*
 * Checks how sizes meant for 96 dpi are scaled to another density, and how the density itself is
 * found. The first two tests run tables of a value, a density and the result worked out by hand,
 * and a failure names the pair. The last test depends on the display of the run, whose density an
 * environment variable can announce.
 */
#include "framework/Dpi.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

namespace {

struct Case {
    int value;
    int dpi;
    int expected;
};

TEST(Dpi, ScalesASizeWrittenFor96DpiToTheDensity) {
    // Halves go away from zero: 7 at 144 dpi is 10.5 and becomes 11, -7 becomes -11, while 5 at
    // 120 dpi is 6.25 and becomes 6.
    for (const auto [value, dpi, expected] : {Case{100, 96, 100},
                                              {1, 96, 1},
                                              {-2, 96, -2},
                                              {0, 144, 0},
                                              {100, 120, 125},
                                              {100, 144, 150},
                                              {100, 192, 200},
                                              {1, 144, 2},
                                              {7, 144, 11},
                                              {-7, 144, -11},
                                              {3, 120, 4},
                                              {5, 120, 6},
                                              {2, 100, 2}}) {
        EXPECT_EQ(ScaleForDpi(value, dpi), expected) << value << " at " << dpi;
    }
    EXPECT_EQ(ScaleForDpi(CSize{16, 36}, 144), (CSize{24, 54}));
    EXPECT_EQ(ScaleForDpi(CPoint{1, 3}, 192), (CPoint{2, 6}));
}

TEST(Dpi, TakesADensityOutsideItsRangeAsTheNearestOneInside) {
    // Densities below 96 count as 96 and those above 288 as 288, hence 300 for 100 even at
    // INT_MAX.
    for (const auto [value, dpi, expected] : {Case{100, 95, 100},
                                              {100, 72, 100},
                                              {100, 0, 100},
                                              {100, -144, 100},
                                              {100, 288, 300},
                                              {100, 289, 300},
                                              {100, 480, 300},
                                              {100, INT_MAX, 300},
                                              {-100, INT_MAX, -300}}) {
        EXPECT_EQ(ScaleForDpi(value, dpi), expected) << value << " at " << dpi;
    }
}

TEST(Dpi, ReadsTheDensityOfTheDisplay) {
    // Text that is no number makes atoi return 0, which is then left to UsableDpi.
    const char* asked = std::getenv("QUENMOOR_DPI");
    const int dpi = UsableDpi(asked != nullptr ? std::atoi(asked) : kDesignDpi);
    EXPECT_EQ(DpiOf(nullptr), dpi);
    EXPECT_EQ(DpiOf(::GetDesktopWindow()), dpi);
    EXPECT_EQ(ScaleForDpi(10, ::GetDesktopWindow()), ScaleForDpi(10, dpi));
}

}  // namespace
