/*
 * Checks the four built-in effect presets and the text archive for preset lists: the presets'
 * exact amounts in their order, a round trip through archiveEffects and unarchiveEffects, the
 * exact layout of one archived preset, and the rejection of malformed text.
 */
#include <gtest/gtest.h>

#include "adjust/effect_presets.h"

namespace tintwell::adjust {
namespace {

TEST(EffectPresets, FourPresetsInButtonOrder) {
    const auto presets = addObjectsInEffectsArray();
    ASSERT_EQ(presets.size(), 4u);
    struct Row {
        const char* title;
        float hdr, contrast, exposure, highlight, shadow, sharpness, vibrance, saturate;
    };
    // The values follow the Row's field order: hdr, contrast, exposure, highlight, shadow,
    // sharpness, vibrance, saturate.
    const Row rows[] = {{"None", 0, 0, 0, 100, 0, 0, 0, 50},
                        {"Soft", 5, 0, 0, 100, 0, 80, 0, 50},
                        {"Dreamy", 8, 0, 20, 100, 0, 20, 0, 50},
                        {"Highlight", 15, 0, 0, 80, 0, 30, 80, 50}};
    for (std::size_t i = 0; i < 4; ++i) {
        const EffectsObject& p = presets[i];
        const Row& r = rows[i];
        EXPECT_EQ(p.strPresetTitle, r.title);
        // The streamed title names the failing preset in the test output.
        EXPECT_EQ(p.HdrAmount, r.hdr) << r.title;
        EXPECT_EQ(p.contrastAmmount, r.contrast) << r.title;
        EXPECT_EQ(p.exposureAmmount, r.exposure) << r.title;
        EXPECT_EQ(p.highlightAmmount, r.highlight) << r.title;
        EXPECT_EQ(p.shadowAmmount, r.shadow) << r.title;
        EXPECT_EQ(p.sharpnessAmmount, r.sharpness) << r.title;
        EXPECT_EQ(p.vibranceAmmount, r.vibrance) << r.title;
        EXPECT_EQ(p.saturateAmmount, r.saturate) << r.title;
        EXPECT_EQ(p.thumnailImage, "place_holder.png");
        EXPECT_FALSE(p.dateString.has_value());
    }
}

TEST(EffectArchive, ReadsBackWhatItWrote) {
    auto presets = addObjectsInEffectsArray();
    // The newline and backslash in the date exercise escaping, and 0.1f exercises a non-integer
    // amount that must read back equal.
    presets[1].dateString = "yesterday\nat noon \\ more";
    presets[2].exposureAmmount = 0.1f;
    const auto back = unarchiveEffects(archiveEffects(presets));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, presets);
    // An empty list also survives the round trip and comes back as an empty vector.
    EXPECT_EQ(unarchiveEffects(archiveEffects({})), std::vector<EffectsObject>{});
}

TEST(EffectArchive, KeysAreTheFieldNamesInArchiveOrder) {
    const std::string text = archiveEffects({addObjectsInEffectsArray()[3]});
    // A preset without a date writes the bare key "dateString" with no '=' sign.
    EXPECT_EQ(text,
              "[EffectsObject]\n"
              "dateString\n"
              "strPresetTitle=Highlight\n"
              "exposureAmmount=0\n"
              "contrastAmmount=0\n"
              "highlightAmmount=80\n"
              "shadowAmmount=0\n"
              "saturateAmmount=50\n"
              "sharpnessAmmount=30\n"
              "vibranceAmmount=80\n"
              "HdrAmount=15\n"
              "thumnailImage=place_holder.png\n");
}

TEST(EffectArchive, RefusesWhatIsNotAnArchive) {
    const std::string good = archiveEffects(addObjectsInEffectsArray());
    // The rejected cases are a missing header, a header with only the title field, an unknown key
    // appended, a non-numeric HDR amount, and a title that ends in a dangling backslash.
    for (const std::string& bad :
         {std::string("strPresetTitle=None\n"),
          std::string("[EffectsObject]\nstrPresetTitle=None\n"), good + "colour=red\n",
          std::string(good).replace(good.find("HdrAmount=0"), 11, "HdrAmount=x"),
          std::string(good).replace(good.find("strPresetTitle=None"), 19,
                                    "strPresetTitle=No\\ne\\")}) {
        EXPECT_FALSE(unarchiveEffects(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace tintwell::adjust
