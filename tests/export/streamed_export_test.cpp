/*
 * Checks the streamed export against the full-frame one. A parameterised test writes a generated
 * photo with each orientation entry, then runs the same request twice: once without a path, to get
 * the full-frame result, and once writing. The decoded file must match that result within one
 * level, and whether the outcome holds a result tells a streamed run from a full-frame run. A
 * second group calls saveStreamedPhotoInDirectoryPath directly. It checks which inputs are
 * declined, and that a cancel between strips, a cut file and a failing strip function each return
 * their own outcome and leave the earlier file as it was.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>

#include "adjust/effect_presets.h"
#include "compose/gray_scale_mode.h"
#include "export/export_run.h"
#include "export/export_writer.h"
#include "platform/imageio/image_destination.h"
#include "platform/imageio/image_source.h"
#include "support/scratch_folder.h"

namespace tintwell::exporting {
namespace {

namespace imageio = platform::imageio;
using imageio::StreamedWrite;
using platform::Image;

// A photo with smooth ramps, a hard edge and noise in every channel, opaque, of uneven sides
// and tall enough for several strips.
cv::Mat photoPixels(int width, int height) {
    cv::Mat rgba(height, width, CV_8UC4);
    // The seed comes from the sides, so a given size always yields the same pixels from run to
    // run.
    cv::RNG random(width * 7 + height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int noise = random.uniform(0, 40);
            // The first channel is a horizontal ramp plus 0 to 39 of noise, clamped by
            // saturate_cast. At x = 60 of width 61 it is 250 plus noise, so it often clips to 255.
            // The second channel ramps down the rows, and the third jumps from 230 to 20 at a
            // third of the width, which is the hard edge.
            rgba.at<cv::Vec4b>(y, x) = cv::Vec4b(cv::saturate_cast<uchar>(x * 255 / width + noise),
                                                 cv::saturate_cast<uchar>(y * 255 / height),
                                                 x < width / 3 ? 230 : 20, 255);
        }
    }
    return rgba;
}

Image maskPixels(int width, int height) {
    cv::Mat grey(height, width, CV_8U);
    // The grey noise goes into all four channels, so the mask's alpha varies as well as its
    // colour.
    cv::RNG(width + height).fill(grey, cv::RNG::UNIFORM, 0, 256);
    cv::Mat rgba;
    cv::merge(std::vector<cv::Mat>{grey, grey, grey, grey}, rgba);
    return Image(rgba);
}

// Writes the stored pixels with the orientation entry: the photo shows them turned upright.
std::string writePhoto(const testing::ScratchFolder& folder, const cv::Mat& stored,
                       int orientation) {
    const std::string path = folder.file("photo-" + std::to_string(orientation) + ".png");
    // The pixels are written as stored, and the orientation entry tells readers to turn them, so
    // each case gets a different upright picture from the same pixels.
    auto destination = imageio::ImageDestination::create(path, imageio::kTypePng);
    imageio::DestinationProperties properties;
    properties.orientation = orientation;
    destination->addImage(Image(stored), properties);
    // EXPECT rather than ASSERT, because the helper returns the path for the caller to use.
    EXPECT_TRUE(destination->finalize());
    return path;
}

enum Masks { noMask, nativeOnly, recolorOnly, bothMasks };

struct RunCase {
    int orientation;
    Masks masks;
    compose::GrayScaleMode mode;
    const char* effect;
    // One value drives both blurAmount and inFocusBlur, and zero here is part of what makes a case
    // per-pixel.
    float blur;  // both layers
};

// GoogleTest prints a parameter through operator<<, so a failing case names its orientation,
// masks, mode, effect and blur.
std::ostream& operator<<(std::ostream& out, const RunCase& c) {
    return out << "orientation " << c.orientation << ", masks " << c.masks << ", mode "
               << int(c.mode) << ", effect " << c.effect << ", blur " << c.blur;
}

ExportRequest requestFor(const RunCase& c, const std::string& photo, const std::string& out) {
    ExportRequest r;
    r.photo = imageio::probeFile(photo);
    r.settings.grayScalemode = int(c.mode);
    r.settings.saturationAmount = 80;
    r.settings.brightnessAmount = 30;
    r.settings.contrastAmount = 60;
    r.settings.blurAmount = c.blur;
    r.settings.inFocusBlur = c.blur;
    r.settings.inFocusVividness = 70;
    r.settings.inFocusBrightness = -20;
    r.settings.inFocusContrast = 40;
    r.settings.inFocusHue = 12;
    r.settings.inFocusClarity = 40;
    for (const auto& preset : adjust::addObjectsInEffectsArray()) {
        // The effect is picked by title. If no preset carries that title, the request keeps its
        // default effect.
        if (preset.strPresetTitle == c.effect) r.selectedEffectObj = preset;
    }
    // Working-size masks of the upright picture, smaller than the photo by uneven factors.
    const platform::Size upright = r.photo.displayedPixelSize();
    // The mask is sized from the upright sides. The 61 by 47 photo with entry 1 gives 61/2+1 = 31
    // by 47/3+2 = 17. With entry 6 it is shown 47 by 61, which gives 24 by 22.
    const Image mask = maskPixels(int(upright.width) / 2 + 1, int(upright.height) / 3 + 2);
    if (c.masks == nativeOnly || c.masks == bothMasks) r.maskNativeColor = mask;
    if (c.masks == recolorOnly || c.masks == bothMasks) {
        cv::Mat tint = mask.pixels().clone();
        // The recolour mask keeps the grey in its second channel, fixes the first at 255 and the
        // third at 40, and is opaque.
        tint.forEach<cv::Vec4b>([](cv::Vec4b& p, const int*) { p = {255, p[1], 40, 255}; });
        r.maskRecolor = Image(tint);
    }
    r.pathToExportImage = out;
    // The offered list is fixed and png is chosen, so the output's format does not depend on the
    // photo's extension.
    r.writing.arrformatsSupportedByIM = {"jpg", "png", "tiff", "bmp", "gif"};
    r.writing.fileTypeToExportImage = "png";
    r.writing.selectedImageFile = PhotoFile::initWithFileUrl(r.photo);
    return r;
}

class StreamedRun : public ::testing::TestWithParam<RunCase> {};

// The written file against the full-frame computation of the same request (a run with no
// path computes only). Per-pixel runs stream and hold no result; the others take the full
// frame, which the table keeps honest too.
TEST_P(StreamedRun, WritesTheFullFrameResultWithinOneLevel) {
    const RunCase c = GetParam();
    const testing::ScratchFolder folder("streamed-run");
    // Uneven sides catch any swap of width and height under orientations 5 to 8.
    const std::string photo = writePhoto(folder, photoPixels(61, 47), c.orientation);
    // The probe must read back the entry just written, or the case would not test that orientation
    // at all.
    ASSERT_EQ(imageio::probeFile(photo).properties->orientation, c.orientation);
    const std::string out = folder.file("out.png");

    ExportRequest computeOnly = requestFor(c, photo, out);
    // Everything else in the request stays the same, so any difference comes from the streamed
    // writing alone.
    computeOnly.pathToExportImage.clear();
    const ExportOutcome reference = performExportRun(computeOnly);
    ASSERT_TRUE(reference.ok);

    const ExportOutcome written = performExportRun(requestFor(c, photo, out));
    ASSERT_TRUE(written.ok);
    // Cases with no blur and the effect titled "None" are per-pixel; these must leave
    // written.result empty.
    const bool perPixel = c.blur == 0 && std::string(c.effect) == "None";
    EXPECT_EQ(written.result.empty(), perPixel);

    const auto file = imageio::decodeUpright(out);
    ASSERT_TRUE(file);
    // Sizes must match first, because cv::norm needs arrays of equal size.
    ASSERT_EQ(file.image.pixels().size(), reference.result.pixels().size());
    // NORM_INF is the largest difference in any channel of any pixel, and it may be at most one
    // level.
    EXPECT_LE(cv::norm(file.image.pixels(), reference.result.pixels(), cv::NORM_INF), 1.0);
}

using compose::GrayScaleMode;

// 8 orientations, 4 mask choices and 3 modes give 96 per-pixel cases.
std::vector<RunCase> perPixelCases() {
    std::vector<RunCase> cases;
    for (int orientation = 1; orientation <= 8; ++orientation) {
        for (Masks masks : {noMask, nativeOnly, recolorOnly, bothMasks}) {
            for (GrayScaleMode mode :
                 {GrayScaleMode::grayscale, GrayScaleMode::sepia, GrayScaleMode::blueTone}) {
                cases.push_back({orientation, masks, mode, "None", 0});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(PerPixel, StreamedRun, ::testing::ValuesIn(perPixelCases()));

// Each of these cases has a blur or a named effect, so none is per-pixel and each run must hold
// its result. The cases still cover several orientations, masks and modes.
INSTANTIATE_TEST_SUITE_P(
    Neighbourhoods, StreamedRun,
    ::testing::Values(RunCase{6, bothMasks, GrayScaleMode::grayscale, "None", 30},
                      RunCase{3, nativeOnly, GrayScaleMode::sepia, "None", 100},
                      RunCase{1, bothMasks, GrayScaleMode::blueTone, "Soft", 0},
                      RunCase{8, nativeOnly, GrayScaleMode::grayscale, "Dreamy", 0},
                      RunCase{5, bothMasks, GrayScaleMode::sepia, "Highlight", 0},
                      RunCase{2, recolorOnly, GrayScaleMode::grayscale, "Highlight", 45}));

// The streamed writer itself: what it declines before reading, how a photo that fails to
// decode and a stop between strips end, each leaving an existing file as it was.
struct StreamedWriterFixture {
    testing::ScratchFolder folder{"streamed-writer"};
    // The output is a JPEG name, so the writer is asked for a type it can stream unless a test
    // chooses another.
    std::string out = folder.file("out.jpg");

    // Every fixture starts with text at the output path, so any write or partial write would
    // change outText.
    StreamedWriterFixture() { std::ofstream(out) << "earlier export"; }

    std::string outText() const {
        std::ifstream in(out);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // The snapshot is built as a run builds it, with the type given per call. The strip function
    // and the cancel pointer are passed through unchanged.
    StreamedWrite write(const std::string& photoPath, const std::string& type,
                        const imageio::StripFunction& strip,
                        const std::atomic<bool>* cancel) const {
        const auto photo = imageio::probeFile(photoPath);
        ExportSnapshot snapshot;
        snapshot.arrformatsSupportedByIM = {"jpg", "png", "tiff", "bmp", "gif"};
        snapshot.fileTypeToExportImage = type;
        snapshot.selectedImageFile = PhotoFile::initWithFileUrl(photo);
        return saveStreamedPhotoInDirectoryPath(out, photo, strip, snapshot, cancel);
    }
};

TEST(StreamedWriter, DeclinesWhatNeedsTheFullFrame) {
    const StreamedWriterFixture fixture;
    cv::Mat withAlpha = photoPixels(30, 20);
    // One pixel with alpha 100 is enough to make the photo not opaque.
    withAlpha.at<cv::Vec4b>(3, 3)[3] = 100;
    auto destination =
        imageio::ImageDestination::create(fixture.folder.file("alpha.png"), imageio::kTypePng);
    destination->addImage(Image(withAlpha), {});
    ASSERT_TRUE(destination->finalize());
    const std::string opaque = writePhoto(fixture.folder, photoPixels(30, 20), 1);

    // A translucent photo to JPEG, and an opaque one to GIF or BMP, must all be declined. An empty
    // strip function is enough, since it must not be called.
    EXPECT_EQ(fixture.write(fixture.folder.file("alpha.png"), "jpg", {}, nullptr),
              StreamedWrite::declined);
    EXPECT_EQ(fixture.write(opaque, "gif", {}, nullptr), StreamedWrite::declined);
    EXPECT_EQ(fixture.write(opaque, "bmp", {}, nullptr), StreamedWrite::declined);
    EXPECT_EQ(fixture.outText(), "earlier export");
}

TEST(StreamedWriter, AStopBetweenStripsWritesNothing) {
    const StreamedWriterFixture fixture;
    const std::string photo = writePhoto(fixture.folder, photoPixels(40, 400), 1);
    std::atomic<bool> cancel{false};
    std::atomic<int> strips{0};
    // Each strip is copied through unchanged and counted, and the cancel flag is raised after the
    // first strip.
    const auto stopAfterFirst = [&](const cv::Mat& pixels, cv::Rect, cv::Mat& out) {
        pixels.copyTo(out);
        ++strips;
        cancel = true;
        return true;
    };
    EXPECT_EQ(fixture.write(photo, "jpg", stopAfterFirst, &cancel), StreamedWrite::cancelled);
    // Fewer strips than half the 400 rows ran, so the writer stopped at the flag instead of
    // finishing the photo.
    EXPECT_LT(strips.load(), 400 / 2);
    EXPECT_EQ(fixture.outText(), "earlier export");
    // Two entries, the photo and the earlier export, mean the stop left no partial file beside
    // them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(fixture.folder.path()), {}), 2);
}

TEST(StreamedWriter, APhotoThatFailsToDecodeIsToldFromAFailedWrite) {
    const StreamedWriterFixture fixture;
    const std::string whole = fixture.folder.file("whole.jpg");
    auto destination = imageio::ImageDestination::create(whole, imageio::kTypeJpeg);
    destination->addImage(Image(photoPixels(64, 512)), {});
    ASSERT_TRUE(destination->finalize());
    std::ifstream in(whole, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // Only the first half of the JPEG's bytes are kept, so the file is truncated partway through
    // its data.
    const std::string cut = fixture.folder.write("cut.jpg", bytes.substr(0, bytes.size() / 2));

    // A photo that fails to decode returns unreadable. A whole photo whose strip function fails
    // returns unwritable. The caller can therefore tell the two failures apart, and neither
    // changes the earlier file.
    EXPECT_EQ(fixture.write(cut, "jpg", {}, nullptr), StreamedWrite::unreadable);
    const auto failing = [](const cv::Mat&, cv::Rect, cv::Mat&) { return false; };
    EXPECT_EQ(fixture.write(whole, "jpg", failing, nullptr), StreamedWrite::unwritable);
    EXPECT_EQ(fixture.outText(), "earlier export");
}

}  // namespace
}  // namespace tintwell::exporting
