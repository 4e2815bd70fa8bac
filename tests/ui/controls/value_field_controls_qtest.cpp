// The value fields' filter and the adjustment slider's fractional value.
#include <gtest/gtest.h>

#include "ui/controls/gradient_slider.h"
#include "ui/controls/only_decimal_number_formatter.h"

namespace tintwell::ui {
namespace {

// An empty string, a sign, a leading dot and an exponent are accepted. Letters, a second dot, a
// lone sign and any space are rejected.
TEST(OnlyDecimalNumberFormatter, AcceptsEmptyOrOneWholeDecimalNumberWithinTheLength) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {{"", true},    {"12", true},   {"-3.5", true},   {".5", true},
                          {"1e2", true}, {"12a", false}, {"1.2.3", false}, {"-", false},
                          {" 1", false}, {"1 2", false}};
    OnlyDecimalNumberFormatter formatter;
    for (const Case& c : cases) {
        EXPECT_EQ(formatter.isPartialStringValid(QString::fromLatin1(c.text)), c.valid) << c.text;
    }
    // The limit counts characters: "100" has three and passes, while "1000" has four and fails.
    formatter.setMaximumLength(3);
    EXPECT_TRUE(formatter.isPartialStringValid("100"));
    EXPECT_FALSE(formatter.isPartialStringValid("1000"));
}

TEST(OnlyDecimalNumberFormatter, ANumberBeingTypedMayStandButHasNoValueYet) {
    OnlyDecimalNumberFormatter formatter;
    // validate takes the cursor position by reference, so a variable is needed even though it is
    // unused here.
    int at = 0;
    for (QString beginning : {QString("-"), QString("."), QString("2e")}) {
        // Unlike isPartialStringValid, which rejects a lone "-", validate treats these beginnings
        // as Intermediate so they can still be typed.
        EXPECT_EQ(formatter.validate(beginning, at), QValidator::Intermediate) << beginning.toStdString();
        // numberValue gives no value for an unfinished number, but empty text counts as 0.0.
        EXPECT_FALSE(OnlyDecimalNumberFormatter::numberValue(beginning)) << beginning.toStdString();
    }
    EXPECT_EQ(OnlyDecimalNumberFormatter::numberValue(""), 0.0);
    EXPECT_EQ(OnlyDecimalNumberFormatter::numberValue("12.7"), 12.7);
}

TEST(GradientSlider, KeepsAFractionalValueClampedToItsRange) {
    GradientSlider slider;
    slider.setRange(0, 100);
    // The fraction is kept for doubleValue, while the integer value rounds 12.7 to 13.
    slider.setDoubleValue(12.7);
    EXPECT_EQ(slider.doubleValue(), 12.7);
    EXPECT_EQ(slider.value(), 13);
    // 250 is clamped to the range's maximum of 100.
    slider.setDoubleValue(250);
    EXPECT_EQ(slider.doubleValue(), 100);
    // An integer setValue replaces the kept fraction, so doubleValue becomes exactly 40.
    slider.setValue(40);
    EXPECT_EQ(slider.doubleValue(), 40) << "an integer move makes the value whole";
}

}  // namespace
}  // namespace tintwell::ui
