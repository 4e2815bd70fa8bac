#pragma once

// User defaults of their own in a temporary folder, for each test.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <memory>

#include "ui/platform/user_defaults.h"

namespace tintwell::testing {

class DefaultsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        defaults = std::make_unique<ui::UserDefaults>(
            std::filesystem::path(folder.path().toStdString()) / "defaults.conf");
    }

    // What another process would read: the file as written.
    ui::UserDefaults reread() const { return ui::UserDefaults(defaults->filePath()); }

    QTemporaryDir folder;
    std::unique_ptr<ui::UserDefaults> defaults;
};

}  // namespace tintwell::testing
