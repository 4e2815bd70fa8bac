/*
 * Checks parseSettingsFile, which reads a JSON object of adjustment settings into a
 * CoreFilterObject. Fields the file leaves out take their reset values. Every background and
 * foreground slider field is accepted at both ends of its range. Unknown names, brush fields,
 * wrong types and out-of-range numbers are refused with an error that names the problem.
 */
#include <gtest/gtest.h>

#include "adjust/settings_fields.h"
#include "adjust/settings_file.h"

namespace tintwell::adjust {
namespace {

TEST(SettingsFile, FillsAbsentFieldsWithTheResetValues) {
    // Only three fields are given, so the rest must equal the reset record (inFocusVividness 50,
    // blurAmount 0). grayScalemode is accepted here although it is not a slider field.
    const auto result = parseSettingsFile(R"({"saturationAmount": 0, "grayScalemode": 1,
                                              "inFocusHue": -12.5})");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.settings.saturationAmount, 0);
    EXPECT_EQ(result.settings.grayScalemode, 1);
    EXPECT_EQ(result.settings.inFocusHue, -12.5f);
    EXPECT_EQ(result.settings.inFocusVividness, 50);
    EXPECT_EQ(result.settings.blurAmount, 0);
}

TEST(SettingsFile, TakesEveryPanelFieldAtBothEndsOfItsRange) {
    for (const SettingsField& field : settingsFields()) {
        // Brush fields are skipped because the settings file refuses them (see the brushDiameter
        // case below).
        if (field.panel == SliderPanel::brush) continue;
        // std::to_string prints six decimals, so the text holds for example -50.000000. The parsed
        // field must still compare equal to the float end of the range.
        for (const float value : {field.range.minimum, field.range.maximum}) {
            const std::string text =
                "{\"" + std::string(field.name) + "\": " + std::to_string(value) + "}";
            const auto result = parseSettingsFile(text);
            ASSERT_TRUE(result.ok()) << text << ": " << result.error;
            EXPECT_EQ(result.settings.*field.member, value) << text;
        }
    }
}

struct BadSettings {
    const char* text;
    const char* error;
};

TEST(SettingsFile, RefusesWithTheProblemNamed) {
    // Each expected error is matched as a substring, so only the quoted part of the message is
    // required. blurAmount is probed just past both ends of 0 to 100, and grayScalemode must be
    // one of the whole numbers 0, 1 or 2.
    const BadSettings cases[] = {
        {R"({"saturation": 3})", "unknown setting \"saturation\""},
        // The brush comes from the stroke file.
        {R"({"brushDiameter": 40})", "unknown setting \"brushDiameter\""},
        {R"({"blurAmount": "3"})", "setting \"blurAmount\" must be a number"},
        {R"({"grayScalemode": 3})", "\"grayScalemode\" must be 0 (grayscale), 1 (sepia) or 2"},
        {R"({"grayScalemode": 1.5})", "\"grayScalemode\" must be 0"},
        {R"([])", "must be an object"},
        {R"({"blurAmount": })", "not valid JSON"},
        {R"({"blurAmount": 100.5})", "\"blurAmount\" must be from 0 to 100"},
        {R"({"blurAmount": -1})", "\"blurAmount\" must be from 0 to 100"},
        {R"({"inFocusHue": 1e300})", "\"inFocusHue\" must be from -50 to 50"},
        {R"({"contrastAmount": -401})", "\"contrastAmount\" must be from -400 to 400"},
    };
    for (const BadSettings& c : cases) {
        const auto result = parseSettingsFile(c.text);
        ASSERT_FALSE(result.ok()) << c.text;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.text << ": " << result.error;
    }
}

}  // namespace
}  // namespace tintwell::adjust
