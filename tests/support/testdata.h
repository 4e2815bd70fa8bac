#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace tintwell::testing {

// The shared folder of real image files made elsewhere; CI places it beside the clone.
inline std::filesystem::path testdataDir() { return TINTWELL_TESTDATA_DIR; }

inline std::filesystem::path testdataFile(const std::filesystem::path& relative) {
    return testdataDir() / relative;
}

// Under CI (CI=true) the data must be there: tests that need it fail instead of skipping.
inline bool testdataRequired() {
    const char* ci = std::getenv("CI");
    return ci && std::string_view(ci) == "true";
}

}  // namespace tintwell::testing

// Skips the current test with a clear message when the shared test data is not present, or
// fails it when CI=true.
#define TINTWELL_REQUIRE_TESTDATA()                                                              \
    do {                                                                                         \
        if (!std::filesystem::is_directory(::tintwell::testing::testdataDir())) {                \
            if (::tintwell::testing::testdataRequired()) {                                       \
                FAIL() << "shared test data not found at " << ::tintwell::testing::testdataDir() \
                       << " (CI=true)";                                                          \
            }                                                                                    \
            GTEST_SKIP() << "shared test data not found at "                                     \
                         << ::tintwell::testing::testdataDir();                                  \
        }                                                                                        \
    } while (false)
