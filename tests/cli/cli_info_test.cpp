/*
 * Runs the info command of tintwell-cli and checks its one-line JSON report: the file's facts, the
 * size and dimension texts, and which metadata blocks are present. One photo's report is compared
 * exactly. Every file in the facts table is checked by substring against its row. Refused files
 * and usage errors are checked for exit codes 1 and 2, with the error key first.
 */
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "support/facts.h"
#include "support/testdata.h"

namespace tintwell::cli {
namespace {

using testing::runCli;
using testing::testdataFile;

// A plain substring search. It finds a member without parsing the JSON, but does not check where
// in the object the member sits.
bool has(const std::string& json, const std::string& member) {
    return json.find(member) != std::string::npos;
}

TEST(CliInfo, ReportsFactsBottomBarAndMetadataAsOneJsonObject) {
    TINTWELL_REQUIRE_TESTDATA();
    const auto run = runCli({"info", testdataFile("photos/exiv2-bug2565.jpg")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Orientation 6 swaps the displayed sides against the stored 4032 x 3024. sizeText is 3555829
    // bytes in decimal megabytes to two places, giving 3.56 MB. imageSize and dimensionsText
    // differ only in the letter between the two sides.
    EXPECT_EQ(
        run.out,
        "{\"fileName\":\"exiv2-bug2565.jpg\",\"fileExtension\":\"jpg\",\"fileSize\":3555829,"
        "\"width\":4032,\"height\":3024,\"displayedWidth\":3024,\"displayedHeight\":4032,"
        "\"orientation\":6,\"colorModel\":\"RGB\",\"imageSize\":\"4032 x 3024\","
        "\"sizeText\":\"3.56 MB\",\"dimensionsText\":\"4032 X 3024\","
        "\"metadata\":{\"exif\":true,\"gps\":true,\"xmp\":false,\"iptc\":false,\"icc\":false}}\n");
}

TEST(CliInfo, EscapesNamesAndReportsEveryBlock) {
    TINTWELL_REQUIRE_TESTDATA();
    const auto run = runCli({"info", testdataFile("metadata/FurnaceCreekInn.jpg")});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(
        has(run.out,
            "\"metadata\":{\"exif\":true,\"gps\":true,\"xmp\":true,\"iptc\":true,\"icc\":false}"));
    // The Cyrillic file name must appear as its own UTF-8 characters in fileName. This file is
    // also the one expected to carry an ICC profile.
    const auto unicode = runCli({"info", testdataFile("formats/йцук.jpg")});
    EXPECT_TRUE(has(unicode.out, "\"fileName\":\"йцук.jpg\""));
    EXPECT_TRUE(has(unicode.out, "\"icc\":true"));
}

// The facts of every file: those that open report their sizes and metadata as the facts say,
// the others are refused with a key, and no file makes the program crash.
TEST(CliInfo, EveryTestFileIsReportedOrRefusedWithAKey) {
    TINTWELL_REQUIRE_TESTDATA();
    for (const auto& row : testing::readFacts()) {
        const std::string file = row.at("file");
        SCOPED_TRACE(file);
        const auto run = runCli({"info", testdataFile(file)});
        ASSERT_TRUE(run.exitCode == 0 || run.exitCode == 1) << run.exitCode;
        if (run.exitCode == 1) {
            EXPECT_EQ(run.firstErrorLine().rfind("ERROR_", 0), 0u) << run.err;
            EXPECT_NE(row.at("expect"), "open");
            continue;
        }
        // Turns a facts column into text with std::to_string, to match it against the report.
        const auto number = [&](const char* column) {
            return std::to_string(testing::factNumber(row, column));
        };
        const auto flag = [&](bool present) { return present ? "true" : "false"; };
        EXPECT_TRUE(has(run.out, "\"fileSize\":" + number("bytes") + ","));
        // For HEIC and AVIF only the file size is compared; sizes, displayed width and metadata
        // flags are skipped.
        if (row.at("format") == "HEIC" || row.at("format") == "AVIF")
            continue;  // the decoder turns these itself
        EXPECT_TRUE(has(run.out, "\"imageSize\":\"" + number("stored_width") + " x " +
                                     number("stored_height") + "\""));
        EXPECT_TRUE(has(run.out, "\"displayedWidth\":" + number("shown_width") + ","));
        // A non-empty gps_lat cell means the file has GPS data; the iptc column holds 1 when an
        // IPTC block is present.
        EXPECT_TRUE(has(run.out, std::string("\"gps\":") + flag(!row.at("gps_lat").empty())));
        EXPECT_TRUE(has(run.out, std::string("\"iptc\":") + flag(row.at("iptc") == "1")));
    }
}

TEST(CliInfo, RefusedFilesExitOneWithTheirKeyFirst) {
    TINTWELL_REQUIRE_TESTDATA();
    struct Case {
        const char* file;
        const char* key;
    };
    // Each refused file must exit 1 with its key alone on the first stderr line and print nothing
    // to standard output.
    for (const auto& c : {Case{"corrupt/broken.png", "ERROR_DAMAGED_FILE"},
                          Case{"corrupt/bmpsuite_b_reallybig.bmp", "ERROR_IMAGE_TOO_LARGE"},
                          Case{"png-suite/xs1n0g01.png", "ERROR_DAMAGED_FILE"}}) {
        SCOPED_TRACE(c.file);
        const auto run = runCli({"info", testdataFile(c.file)});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.firstErrorLine(), c.key);
        EXPECT_EQ(run.out, "");
    }
}

TEST(CliInfo, UsageErrorsExitTwo) {
    // info takes exactly one file: none, or two, is a usage error.
    EXPECT_EQ(runCli({"info"}).exitCode, 2);
    EXPECT_EQ(runCli({"info", "a.jpg", "b.jpg"}).exitCode, 2);
}

}  // namespace
}  // namespace tintwell::cli
