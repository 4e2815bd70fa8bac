/*
 * Runs the whole export on a small generated PNG whose output path already holds text. One run has
 * the cancel flag set beforehand and one has it clear. A cancelled run must leave the earlier file
 * and the folder as they were, while a normal run replaces the file with the photo at its decoded
 * size.
 */
#include "export/export_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <opencv2/imgcodecs.hpp>

#include "support/scratch_folder.h"

namespace tintwell::exporting {
namespace {

namespace fs = std::filesystem;

struct CancelFixture {
    testing::ScratchFolder folder{"export-run"};
    std::string photo = folder.file("photo.png");
    std::string out = folder.file("out.png");

    CancelFixture() {
        // cv::Mat takes rows and then columns, so the photo is 60 wide and 40 high, which the
        // second test checks as cv::Size(60, 40).
        cv::imwrite(photo, cv::Mat(40, 60, CV_8UC3, cv::Scalar(30, 120, 200)));
        // The earlier text lets a test tell an untouched file from a replaced one.
        std::ofstream(out) << "earlier export";
    }

    ExportRequest request(bool cancelled) const {
        ExportRequest r;
        r.photo = platform::imageio::probeFile(photo);
        r.settings.saturationAmount = 100;
        r.settings.inFocusVividness = 50;
        r.pathToExportImage = out;
        r.writing.fileTypeToExportImage = "png";
        r.writing.selectedImageFile = PhotoFile::initWithFileUrl(r.photo);
        // The flag already holds the test's value when the run starts, so a true value cancels
        // before any work is done.
        r.cancelRequested = std::make_shared<std::atomic<bool>>(cancelled);
        return r;
    }

    std::string outText() const {
        std::ifstream in(out);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST(ExportRun, ACancelledRunWritesNothingAndLeavesTheFileThere) {
    const CancelFixture fixture;
    const ExportOutcome outcome = performExportRun(fixture.request(true));
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.result.empty());
    EXPECT_EQ(fixture.outText(), "earlier export");
    // Two entries, the photo and the earlier export, mean the cancelled run left no other file in
    // the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(fixture.folder.path()), {}), 2);
}

TEST(ExportRun, AnUncancelledRunReplacesTheFile) {
    const CancelFixture fixture;
    const ExportOutcome outcome = performExportRun(fixture.request(false));
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_TRUE(outcome.ok);
    // Reading the output back as an image at the photo's size shows the text file was replaced by
    // a real PNG.
    EXPECT_EQ(cv::imread(fixture.out).size(), cv::Size(60, 40));
}

}  // namespace
}  // namespace tintwell::exporting
