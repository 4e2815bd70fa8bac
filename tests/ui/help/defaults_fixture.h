#pragma once

// User defaults of their own in a temporary folder, for each test.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <memory>

#include "platform/user_defaults.h"

namespace tintwell::testing {

class DefaultsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        defaults = std::make_unique<platform::UserDefaults>(
            std::filesystem::path(folder.path().toStdString()) / "defaults.conf");
    }

    // What another process would read: the file as written.
    platform::UserDefaults reread() const { return platform::UserDefaults(defaults->filePath()); }

    QTemporaryDir folder;
    std::unique_ptr<platform::UserDefaults> defaults;
};

}  // namespace tintwell::testing
