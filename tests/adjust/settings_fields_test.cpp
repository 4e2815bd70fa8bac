/*
 * Checks the table of adjustment fields that settingsFields() returns and findSettingsField()
 * searches: each slider range and its reset value, unique names, lookup by exact name, the record
 * resetAdjustmentSettings() builds, and how a range clamps a typed number.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "adjust/settings_fields.h"

namespace tintwell::adjust {
namespace {

// Each range must be non-empty and hold its own reset value. insert().second is false for a name
// already seen, which catches duplicates. The final count fixes the table at twelve fields.
TEST(SettingsFields, EveryResetValueLiesInItsRangeAndNamesAreUnique) {
    std::set<std::string_view> names;
    for (const SettingsField& field : settingsFields()) {
        EXPECT_LT(field.range.minimum, field.range.maximum) << field.name;
        EXPECT_TRUE(field.range.contains(field.range.resetValue)) << field.name;
        EXPECT_TRUE(names.insert(field.name).second) << field.name;
    }
    EXPECT_EQ(names.size(), 12u);
}

TEST(SettingsFields, FindByNameReachesTheRecordField) {
    const SettingsField* hue = findSettingsField("inFocusHue");
    ASSERT_NE(hue, nullptr);
    EXPECT_EQ(hue->panel, SliderPanel::foreground);
    CoreFilterObject record;
    // member is a pointer to a data member of CoreFilterObject, so writing through it must change
    // the named field of the record.
    record.*hue->member = 7;
    EXPECT_EQ(record.inFocusHue, 7);
    EXPECT_EQ(findSettingsField("brushDiameter")->panel, SliderPanel::brush);
    EXPECT_EQ(findSettingsField("blurAmount")->panel, SliderPanel::background);
    // Lookup is exact and case-sensitive. grayScalemode is a field of the record but is not in the
    // table, and a name that differs only in case finds nothing.
    EXPECT_EQ(findSettingsField("grayScalemode"), nullptr);
    EXPECT_EQ(findSettingsField("inFocushue"), nullptr);
}

// The full reset: brush 40 and 0, background 0, 0, 0, 100, foreground 0, 0, 0, 50, 0, 0.
TEST(SettingsFields, ResetRecordHoldsTheSlidersResetValues) {
    const CoreFilterObject reset = resetAdjustmentSettings();
    EXPECT_EQ(reset.brushDiameter, 40);
    EXPECT_EQ(reset.brushHardness, 0);
    EXPECT_EQ(reset.blurAmount, 0);
    EXPECT_EQ(reset.brightnessAmount, 0);
    EXPECT_EQ(reset.contrastAmount, 0);
    EXPECT_EQ(reset.saturationAmount, 100);
    EXPECT_EQ(reset.inFocusBrightness, 0);
    EXPECT_EQ(reset.inFocusContrast, 0);
    EXPECT_EQ(reset.inFocusBlur, 0);
    EXPECT_EQ(reset.inFocusVividness, 50);
    EXPECT_EQ(reset.inFocusHue, 0);
    EXPECT_EQ(reset.inFocusClarity, 0);
    // grayScalemode has no entry in the slider table, so this 0 comes from the record's starting
    // value, not from a reset value.
    EXPECT_EQ(reset.grayScalemode, 0);
    // Fields no slider sets keep the record's initial values.
    EXPECT_EQ(reset.vignetteAmount, 1);
    EXPECT_EQ(reset.edgeblurAmount, 0);
}

struct ClampCase {
    double typed;
    float shown;
};

// A typed value as the text path takes it, on the hue slider (-50 to 50, reset 0).
TEST(SettingsFields, ClampTakesTheNearestLimit) {
    const SliderRange hue = findSettingsField("inFocusHue")->range;
    // Each case pairs a typed double with the float the slider shows. Values past either end go to
    // that end, values inside pass through narrowed to float, and NaN comes out as 0 even though
    // contains() rejects it.
    const ClampCase cases[] = {{250, 50}, {-51, -50},  {12.7, 12.7f}, {50, 50},         {-50, -50},
                               {0, 0},    {1e300, 50}, {-1e300, -50}, {std::nan(""), 0}};
    for (const ClampCase& c : cases) EXPECT_EQ(hue.clamp(c.typed), c.shown) << c.typed;
    EXPECT_FALSE(hue.contains(std::nan("")));
    EXPECT_FALSE(hue.contains(50.001));
    EXPECT_TRUE(hue.contains(-50));
}

}  // namespace
}  // namespace tintwell::adjust
