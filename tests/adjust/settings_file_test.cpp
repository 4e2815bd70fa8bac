#include <gtest/gtest.h>

#include "adjust/settings_file.h"

namespace tintwell::adjust {
namespace {

TEST(SettingsFile, FillsAbsentFieldsWithTheResetValues) {
    const auto result = parseSettingsFile(R"({"saturationAmount": 0, "grayScalemode": 1,
                                              "inFocusHue": -12.5})");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.settings.saturationAmount, 0);
    EXPECT_EQ(result.settings.grayScalemode, 1);
    EXPECT_EQ(result.settings.inFocusHue, -12.5f);
    EXPECT_EQ(result.settings.inFocusVividness, 50);
    EXPECT_EQ(result.settings.blurAmount, 0);
    EXPECT_EQ(resetAdjustmentSettings().saturationAmount, 100);
}

TEST(SettingsFile, RefusesUnknownFieldsWrongTypesAndModes) {
    for (const char* text : {R"({"saturation": 3})", R"({"blurAmount": "3"})",
                             R"({"grayScalemode": 3})", R"([])", R"({"blurAmount": })"}) {
        EXPECT_FALSE(parseSettingsFile(text).ok()) << text;
    }
}

}  // namespace
}  // namespace tintwell::adjust
