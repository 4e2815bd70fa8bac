/*
 * Runs the convert command of tintwell-cli as a child process through runCli and checks what it
 * writes into the fixture's scratch folder. Orientation and metadata must carry over, and JPEG
 * quality must change the file size. Every file in the test facts must either convert or be
 * refused with exit 1 and an ERROR_ key. Usage errors must exit 2 and write nothing. Most tests
 * need the external test data files.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_runner.h"
#include "platform/imageio/image_source.h"
#include "support/facts.h"
#include "support/image_compare.h"
#include "support/scratch_folder.h"
#include "support/testdata.h"

namespace tintwell::cli {
namespace {

namespace fs = std::filesystem;
using testing::runCli;
using testing::testdataFile;

class CliConvert : public ::testing::Test {
  protected:
    // Every output path is built inside folder_, so a test's files stay in its own scratch folder.
    std::string out(const std::string& name) const { return (folder_ / name).string(); }

    // The folder must start empty: UsageErrorsExitTwo checks that it is still empty after all its
    // runs.
    const testing::ScratchFolder folder_{"convert"};
};

TEST_F(CliConvert, WritesTheUprightPhotoWithItsEntryAndMetadata) {
    TINTWELL_REQUIRE_TESTDATA();
    const std::string photo = testdataFile("orientation/exif-samples_landscape_6.jpg");
    const auto run = runCli({"convert", photo, "-o", out("a.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto properties = platform::imageio::copyProperties(out("a.png"));
    ASSERT_TRUE(properties);
    // The orientation tag 6 is copied while the pixels stay stored unrotated. Decoding both files
    // upright must therefore agree, with a mean difference below 1.
    EXPECT_EQ(properties->orientation, 6);
    EXPECT_TRUE(properties->metadata.hasExif);
    const auto written = platform::imageio::decodeUpright(out("a.png"));
    const auto source = platform::imageio::decodeUpright(photo);
    EXPECT_LT(testing::meanAbsoluteDifference(written.image, source.image), 1.0);
}

TEST_F(CliConvert, QualityControlsTheJpegSize) {
    TINTWELL_REQUIRE_TESTDATA();
    const std::string photo = testdataFile("orientation/Landscape_1.jpg");
    ASSERT_EQ(runCli({"convert", photo, "-o", out("low.jpg"), "--quality", "0.2"}).exitCode, 0);
    ASSERT_EQ(runCli({"convert", photo, "-o", out("high.jpg"), "--quality", "1"}).exitCode, 0);
    // Quality 0.2 must give fewer than half the bytes of quality 1.
    EXPECT_LT(fs::file_size(out("low.jpg")) * 2, fs::file_size(out("high.jpg")));
}

TEST_F(CliConvert, EveryTestFileConvertsOrIsRefusedWithAKey) {
    TINTWELL_REQUIRE_TESTDATA();
    for (const auto& row : testing::readFacts()) {
        const std::string file = row.at("file");
        SCOPED_TRACE(file);
        const auto run = runCli({"convert", testdataFile(file), "-o", out("x.jpg")});
        // Only 0 (converted) and 1 (refused) are allowed. Any other code fails the row at once,
        // including -1 when the process was killed by a signal.
        ASSERT_TRUE(run.exitCode == 0 || run.exitCode == 1) << run.exitCode;
        if (run.exitCode == 0) {
            EXPECT_TRUE(platform::imageio::decodeImage(out("x.jpg")));
        } else {
            // rfind at position 0 matches only at the start, so the first stderr line must begin
            // with ERROR_. A file the facts mark "open" must never be refused.
            EXPECT_EQ(run.firstErrorLine().rfind("ERROR_", 0), 0u) << run.err;
            EXPECT_NE(row.at("expect"), "open");
        }
        // Every row writes to the same output name, so it is removed before the next row.
        fs::remove(out("x.jpg"));
    }
}

TEST_F(CliConvert, RefusalsAndWriteFailuresExitOne) {
    TINTWELL_REQUIRE_TESTDATA();
    const auto damaged =
        runCli({"convert", testdataFile("corrupt/truncated_image.png"), "-o", out("a.png")});
    // The truncated PNG may still decode, so its key is checked only when it is refused.
    if (damaged.exitCode == 1) {
        EXPECT_EQ(damaged.firstErrorLine(), "ERROR_DAMAGED_FILE");
    }
    // The output names a subfolder that was never made, so the write must fail with
    // ERROR_DEST_NOT_EXIST and exit 1.
    const auto nowhere = runCli({"convert", testdataFile("png-suite/basn2c08.png"), "-o",
                                 (folder_ / "gone" / "a.png").string()});
    EXPECT_EQ(nowhere.exitCode, 1);
    EXPECT_EQ(nowhere.firstErrorLine(), "ERROR_DEST_NOT_EXIST");
}

TEST_F(CliConvert, UsageErrorsExitTwo) {
    const std::string photo = testdataFile("png-suite/basn2c08.png");
    // The cases are a missing input, a missing output, an .webp output, a quality above 1 or not a
    // number, and an unknown option; each must exit 2.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"convert"},
             {"convert", photo},
             {"convert", photo, "-o"},
             {"convert", photo, "-o", out("a.webp")},
             {"convert", photo, "-o", out("a.png"), "--quality", "2"},
             {"convert", photo, "-o", out("a.png"), "--quality", "high"},
             {"convert", photo, "-o", out("a.png"), "--bogus"}}) {
        EXPECT_EQ(runCli(args).exitCode, 2);
    }
    // None of the usage errors may leave a file behind.
    EXPECT_TRUE(fs::is_empty(folder_.path()));
}

}  // namespace
}  // namespace tintwell::cli
