#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/filter/pixel.h"

namespace tintwell::platform::filter {
namespace {

TEST(SrgbConversion, EveryByteSurvivesTheRoundTripThroughLinearLight) {
    for (int value = 0; value < 256; ++value) {
        EXPECT_EQ(srgb8FromLinear(linearFromSrgb8(std::uint8_t(value))), value) << value;
    }
}

TEST(SrgbConversion, DecodesWithTheStandardCurve) {
    // ((128/255 + 0.055) / 1.055)^2.4 and 10/255/12.92 worked by hand.
    EXPECT_NEAR(linearFromSrgb8(128), 0.21586, 1e-5);
    EXPECT_NEAR(linearFromSrgb8(10), 0.0030353, 1e-6);
    EXPECT_EQ(linearFromSrgb8(0), 0.0f);
    EXPECT_EQ(linearFromSrgb8(255), 1.0f);
}

TEST(SrgbConversion, EncodesExtendedValuesClamped) {
    EXPECT_EQ(srgb8FromLinear(-0.3f), 0);
    EXPECT_EQ(srgb8FromLinear(1.7f), 255);
    EXPECT_EQ(srgb8FromLinear(std::numeric_limits<float>::quiet_NaN()), 0);
    // 1.055 * 0.2^(1/2.4) - 0.055 = 0.48453 -> 123.6
    EXPECT_EQ(srgb8FromLinear(0.2f), 124);
}

TEST(SrgbConversion, EncodeTableAgreesWithTheCurveEverywhere) {
    for (int i = 0; i <= 10000; ++i) {
        const double linear = std::pow(i / 10000.0, 2.0);
        const double exact = 255 * encodeSrgb(linear);
        EXPECT_LE(std::abs(srgb8FromLinear(float(linear)) - exact), 0.56) << linear;
    }
}

}  // namespace
}  // namespace tintwell::platform::filter
