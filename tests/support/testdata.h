#pragma once

#include <gtest/gtest.h>

#include <filesystem>

namespace tintwell::testing {

// The shared folder of real image files made elsewhere; CI places it beside the clone.
inline std::filesystem::path testdataDir() { return TINTWELL_TESTDATA_DIR; }

inline std::filesystem::path testdataFile(const std::filesystem::path& relative) {
    return testdataDir() / relative;
}

}  // namespace tintwell::testing

// Skips the current test with a clear message when the shared test data is not present.
#define TINTWELL_REQUIRE_TESTDATA()                                                          \
    do {                                                                                     \
        if (!std::filesystem::is_directory(::tintwell::testing::testdataDir())) {           \
            GTEST_SKIP() << "shared test data not found at "                                 \
                         << ::tintwell::testing::testdataDir();                              \
        }                                                                                    \
    } while (false)
