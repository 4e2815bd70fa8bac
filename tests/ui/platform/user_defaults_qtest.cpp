/*
 * Checks the file-backed store of user settings using a file under a temporary folder. Absent keys
 * answer nothing or zero. Strings, 64-bit integers and raw bytes survive a synchronize into a
 * fresh instance that reads the same file. Text read as an integer gives zero, and removed keys
 * disappear. The default file sits under the XDG config folder.
 */
#include "ui/platform/user_defaults.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>

namespace tintwell::ui {
namespace {

class UserDefaultsTest : public ::testing::Test {
  protected:
    // The file sits in a subfolder that the fresh temporary folder does not yet contain, so the
    // existence check after synchronize also shows that the parent folder gets made.
    std::filesystem::path file() const {
        return std::filesystem::path(folder.path().toStdString()) / "tintwell" / "defaults.conf";
    }
    QTemporaryDir folder;
};

TEST_F(UserDefaultsTest, AbsentKeysAnswerNothingOrZero) {
    UserDefaults defaults(file());
    EXPECT_FALSE(defaults.hasKey("isFirstTime"));
    EXPECT_EQ(defaults.stringForKey("isFirstTime"), std::nullopt);
    EXPECT_EQ(defaults.integerForKey("rateMeCounter"), 0);
    EXPECT_EQ(defaults.dataForKey("DEAFULT_EFFECTS_PRESETS"), std::nullopt);
}

TEST_F(UserDefaultsTest, ValuesSurviveSynchronizeIntoANewInstance) {
    // Zero bytes at both ends, 255, a newline and an equals sign: the reread must give back every
    // byte unchanged.
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 255, '\n', '=', 0};
    {
        UserDefaults defaults(file());
        defaults.setString("isFirstTime", "no");
        defaults.setString("appVersion", "0.1.0 ü");
        defaults.setInteger("rateMeCounter", 3);
        // 2^40 = 1099511627776 does not fit in 32 bits, so the round trip must keep the full
        // 64-bit value.
        defaults.setInteger("big", std::int64_t(1) << 40);
        defaults.setData("DEAFULT_EFFECTS_PRESETS", bytes);
        ASSERT_TRUE(defaults.synchronize());
    }
    ASSERT_TRUE(std::filesystem::exists(file()));
    UserDefaults reread(file());
    EXPECT_EQ(reread.stringForKey("isFirstTime"), "no");
    EXPECT_EQ(reread.stringForKey("appVersion"), "0.1.0 ü");
    EXPECT_EQ(reread.integerForKey("rateMeCounter"), 3);
    EXPECT_EQ(reread.integerForKey("big"), std::int64_t(1) << 40);
    EXPECT_EQ(reread.dataForKey("DEAFULT_EFFECTS_PRESETS"), bytes);
}

TEST_F(UserDefaultsTest, TextIsNoInteger) {
    UserDefaults defaults(file());
    defaults.setString("rateMeCounter", "many");
    EXPECT_EQ(defaults.integerForKey("rateMeCounter"), 0);
}

TEST_F(UserDefaultsTest, RemovedKeysAreGone) {
    UserDefaults defaults(file());
    defaults.setString("isFirstTime", "yes");
    defaults.removeObjectForKey("isFirstTime");
    EXPECT_FALSE(defaults.hasKey("isFirstTime"));
}

TEST(UserDefaults, LivesInTheXdgConfigFolder) {
    // The test runner points XDG_CONFIG_HOME at a folder of the build tree.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(config, nullptr);
    // With no argument the store picks its own path, which must follow the variable set by the
    // runner.
    EXPECT_EQ(UserDefaults().filePath(),
              std::filesystem::path(config) / "tintwell" / "defaults.conf");
}

}  // namespace
}  // namespace tintwell::ui
