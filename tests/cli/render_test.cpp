/*
 * Runs the render command of tintwell-cli on a generated two-colour photo and on test data files.
 * Each output is decoded upright and checked pixel by pixel for colour against grey. Without
 * strokes the result is a grey base. Native strokes bring back the photo's colour, grayscale
 * strokes remove it again, and recolour strokes tint the grey. The Render fixture gives each test
 * its own scratch folder and photo. Further tests cover metadata carried to the output, refusals
 * with exit 1 and an error key, usage errors with exit 2, and bounds on settings, canvases,
 * points, brush tips and memory. Each of these failure cases is checked to leave no output file.
 */
#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <filesystem>
#include <fstream>

#include "cli_runner.h"
#include "platform/imageio/image_source.h"
#include "support/image_compare.h"
#include "support/test_images.h"
#include "support/testdata.h"

namespace tintwell::cli {
namespace {

namespace fs = std::filesystem;
using platform::Image;
using testing::pixelAt;
using testing::runCli;

// The photo is 160 x 120, so the example canvases of 1000 x 750 scale to it by 0.16.
constexpr int kWidth = 160;
constexpr int kHeight = 120;

// A saturated test photo: every pixel colourful, so colour and grey are easy to tell apart.
cv::Mat colourfulPhoto() {
    // OpenCV stores channels as blue, green, red. The left half is therefore a strong red and the
    // right half a strong green, both far from grey.
    cv::Mat bgr(kHeight, kWidth, CV_8UC3);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            bgr.at<cv::Vec3b>(y, x) =
                x < kWidth / 2 ? cv::Vec3b(40, 50, 210) : cv::Vec3b(60, 190, 30);
        }
    }
    return bgr;
}

// Largest difference between the colour channels of a pixel: 0 for grey.
int chroma(const cv::Vec4b& p) {
    // Only the first three channels are read, so alpha never counts. For example (210, 50, 40)
    // gives 210 - 40 = 170.
    return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
}

class Render : public ::testing::Test {
  protected:
    void SetUp() override {
        // An empty path means the scratch folder could not be made, and nothing after this could
        // write.
        ASSERT_FALSE(folder_.path().empty());
        photo_ = (folder_ / "photo.png").string();
        // PNG is lossless, so the render starts from exactly the pixels colourfulPhoto() makes.
        ASSERT_TRUE(cv::imwrite(photo_, colourfulPhoto()));
    }

    std::string file(const std::string& name, const std::string& content) const {
        const std::string path = (folder_ / name).string();
        // The temporary stream is flushed and closed at the end of this statement, before the path
        // is handed to the CLI.
        std::ofstream(path) << content;
        return path;
    }
    std::string out(const std::string& name) const { return (folder_ / name).string(); }
    static std::string example(const std::string& name) {
        // Example stroke files are read from the folder named by TINTWELL_EXAMPLES_DIR.
        return (fs::path(TINTWELL_EXAMPLES_DIR) / name).string();
    }
    static Image decoded(const std::string& path) {
        return platform::imageio::decodeUpright(path).image;
    }

    const testing::ScratchFolder folder_{"render"};
    std::string photo_;
};

TEST_F(Render, NeutralSettingsWithoutToneGiveThePhotoBack) {
    // With saturationAmount 0 instead of its reset 100, the render must give back the photo's own
    // colours within 1 per channel.
    const auto run = runCli({"render", photo_, "-o", out("same.png"), "--settings",
                             file("s.json", R"({"saturationAmount": 0})")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Image result = decoded(out("same.png"));
    ASSERT_EQ(result.pixelWidth(), kWidth);
    cv::Mat source;
    // cvtColor turns the BGR source into RGBA, the channel order that pixels() of the decoded
    // Image is compared in.
    cv::cvtColor(colourfulPhoto(), source, cv::COLOR_BGR2RGBA);
    // Only the round trip through linear floats and back separates them.
    EXPECT_LE(testing::largestDifference(result.pixels(), source), 1);
}

TEST_F(Render, WithoutStrokesTheResultIsTheGreyBase) {
    const auto none = runCli({"render", photo_, "-o", out("none.png")});
    // A stroke file with an empty list must match the run without --strokes pixel for pixel.
    const auto empty = runCli({"render", photo_, "-o", out("empty.png"), "--strokes",
                               file("st.json", R"({"canvas": {"width": 10, "height": 10},
                                                    "strokes": []})")});
    ASSERT_EQ(none.exitCode, 0) << none.err;
    ASSERT_EQ(empty.exitCode, 0) << empty.err;
    const Image grey = decoded(out("none.png"));
    int worst = 0;
    grey.pixels().forEach<cv::Vec4b>(
        [&](const cv::Vec4b& p, const int*) { worst = std::max(worst, chroma(p)); });
    // Every pixel must be grey to within 1, which allows for rounding.
    EXPECT_LE(worst, 1);
    EXPECT_TRUE(testing::samePixels(grey, decoded(out("empty.png"))));
}

// The example files are drawn on a 1000 x 750 canvas; the masks are scaled to the photo, so
// canvas point (x, y) lands on photo pixel (x, y) x 0.16.
struct StrokePoint {
    const char* what;
    int x, y;  // photo pixels
    bool coloured;
};

TEST_F(Render, NativeStrokeBringsColourBackAndGrayscaleStrokeTakesItAway) {
    const auto run = runCli({"render", photo_, "-o", out("splash.png"), "--strokes",
                             example("native-and-grayscale.json")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Image result = decoded(out("splash.png"));
    // The points sit on both colour halves, so the native stroke is checked on red and on green.
    // With the 0.16 factor, photo (48, 60) is canvas (300, 375) and photo x 80 is canvas x 500.
    const StrokePoint points[] = {
        {"on the native stroke, left half", 48, 60, true},
        {"on the native stroke, right half", 112, 60, true},
        {"where the grayscale stroke crosses it", 80, 60, false},
        {"above the stroke", 48, 10, false},
        {"below the stroke", 112, 110, false},
    };
    cv::Mat source;
    cv::cvtColor(colourfulPhoto(), source, cv::COLOR_BGR2RGBA);
    for (const auto& p : points) {
        const cv::Vec4b pixel = pixelAt(result, p.x, p.y);
        if (p.coloured) {
            const cv::Vec4b original = source.at<cv::Vec4b>(p.y, p.x);
            // Coloured points must keep the source within 2 per channel; grey points must reach a
            // chroma of 1 or less.
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(pixel[c], original[c], 2) << p.what;
        } else {
            EXPECT_LE(chroma(pixel), 1) << p.what;
        }
    }
}

TEST_F(Render, RecolourStrokeTintsTheGreyBase) {
    const auto run = runCli(
        {"render", photo_, "-o", out("tint.png"), "--strokes", example("recolor-stroke.json")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Image result = decoded(out("tint.png"));
    // Middle of the stroke, canvas (475, 350): grey times the orange (0.918, 0.4, 0.247).
    const cv::Vec4b tinted = pixelAt(result, 76, 56);
    // Red must exceed green by more than 20, and green must exceed blue, following the orange's
    // order 0.918 > 0.4 > 0.247.
    EXPECT_GT(tinted[0], tinted[1] + 20);
    EXPECT_GT(tinted[1], tinted[2]);
    // Far from it the grey base is untouched.
    EXPECT_LE(chroma(pixelAt(result, 10, 110)), 1);
}

// The photo is tagged with orientation 6, so it shows upright as 600 x 450. The stroke canvas has
// that same size, so canvas and upright pixels match one to one.
TEST_F(Render, OrientedPhotoIsStoredUnrotatedAndStrokesLandWhereDrawn) {
    TINTWELL_REQUIRE_TESTDATA();
    const std::string photo = testing::testdataFile("orientation/exif-samples_landscape_6.jpg");
    // A native band across the top of the upright 600 x 450 picture.
    const auto run = runCli({"render", photo, "-o", out("upright.jpg"), "--strokes",
                             file("band.json", R"({"canvas": {"width": 600, "height": 450},
                               "strokes": [{"mode": "native", "diameter": 20, "hardness": 100,
                                            "points": [[0, 60], [300, 60], [599, 60]]}]})")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto properties = platform::imageio::copyProperties(out("upright.jpg"));
    ASSERT_TRUE(properties);
    // The output keeps orientation 6 with its pixels stored unrotated, so the stored sides are 450
    // wide by 600 high.
    EXPECT_EQ(properties->orientation, 6);
    EXPECT_EQ(properties->pixelWidth, 450);
    EXPECT_EQ(properties->pixelHeight, 600);

    const Image result = decoded(out("upright.jpg"));
    const Image source = decoded(photo);
    ASSERT_EQ(result.pixelWidth(), 600);
    ASSERT_EQ(result.pixelHeight(), 450);
    // The band (stamp 64.8 px) keeps the photo's colour; rows far below it are grey.
    double bandChroma = 0, sourceBandChroma = 0, restChroma = 0;
    for (int x = 0; x < 600; ++x) {
        bandChroma += chroma(pixelAt(result, x, 60));
        sourceBandChroma += chroma(pixelAt(source, x, 60));
        restChroma += chroma(pixelAt(result, x, 300));
    }
    // If the source row held little colour, the ratio below would prove nothing, so the test stops
    // here.
    ASSERT_GT(sourceBandChroma / 600, 10) << "the reference row needs colour to tell";
    // The band row must keep its summed chroma within 15 percent of the source row's. Row 300, far
    // below the band, must average under 3.
    EXPECT_NEAR(bandChroma / sourceBandChroma, 1.0, 0.15);
    EXPECT_LT(restChroma / 600, 3);
}

TEST_F(Render, CarriesTheSourceMetadata) {
    TINTWELL_REQUIRE_TESTDATA();
    const std::string photo = testing::testdataFile("metadata/FurnaceCreekInn.jpg");
    // The same render is written as JPEG, PNG and TIFF, chosen by the extension. Each must carry
    // EXIF, GPS, XMP and IPTC over from the source.
    for (const char* name : {"meta.jpg", "meta.png", "meta.tiff"}) {
        const auto run =
            runCli({"render", photo, "-o", out(name), "--strokes", example("native-stroke.json")});
        ASSERT_EQ(run.exitCode, 0) << name << ": " << run.err;
        const auto properties = platform::imageio::copyProperties(out(name));
        ASSERT_TRUE(properties) << name;
        EXPECT_TRUE(properties->metadata.hasExif) << name;
        EXPECT_TRUE(properties->metadata.hasGps) << name;
        EXPECT_FALSE(properties->metadata.xmp.empty()) << name;
        EXPECT_FALSE(properties->metadata.iptc.empty()) << name;
    }
}

// An output extension the CLI does not know must still produce a file, written as JPEG.
TEST_F(Render, UnknownOutputExtensionWritesJpeg) {
    const auto run = runCli({"render", photo_, "-o", out("result.xyz")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::ifstream written(out("result.xyz"), std::ios::binary);
    unsigned char magic[3] = {};
    written.read(reinterpret_cast<char*>(magic), 3);
    // FF D8 opens every JPEG (the start-of-image marker), and the next marker begins with FF
    // again.
    EXPECT_EQ(magic[0], 0xFF);
    EXPECT_EQ(magic[1], 0xD8);
    EXPECT_EQ(magic[2], 0xFF);
}

struct UsageCase {
    const char* what;
    std::vector<std::string> extra;  // after PHOTO
    const char* stderrPart;
};

TEST_F(Render, BadArgumentsAndMalformedFilesExitWithUsage) {
    const std::string strokesWithoutCanvas = file("nocanvas.json", R"({"strokes": []})");
    const std::string unknownMode = file("mode.json", R"({"canvas": {"width": 9, "height": 9},
        "strokes": [{"mode": "smudge", "points": [[1, 1]]}]})");
    const std::string badPoint = file("point.json", R"({"canvas": {"width": 9, "height": 9},
        "strokes": [{"mode": "native", "points": [[1, 1], [2]]}]})");
    const std::string wrongType = file("type.json", R"({"blurAmount": "high"})");
    // Each case adds arguments after the photo. The error needs only to contain stderrPart, such
    // as the bad option's own name or "point 1" for the second point, which has one number.
    const UsageCase cases[] = {
        {"no output", {}, "-o OUT"},
        {"quality out of range", {"-o", out("a.jpg"), "--quality", "1.5"}, "--quality"},
        {"unknown effect", {"-o", out("a.jpg"), "--effect", "Sparkle"}, "Sparkle"},
        {"unknown option", {"-o", out("a.jpg"), "--sharpen", "3"}, "--sharpen"},
        {"missing strokes file",
         {"-o", out("a.jpg"), "--strokes", out("none.json")},
         "cannot read"},
        {"no canvas", {"-o", out("a.jpg"), "--strokes", strokesWithoutCanvas}, "canvas"},
        {"unknown mode", {"-o", out("a.jpg"), "--strokes", unknownMode}, "smudge"},
        {"point not two numbers", {"-o", out("a.jpg"), "--strokes", badPoint}, "point 1"},
        {"setting of the wrong type", {"-o", out("a.jpg"), "--settings", wrongType}, "blurAmount"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"render", photo_};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const auto run = runCli(args);
        EXPECT_EQ(run.exitCode, 2) << c.what;
        EXPECT_NE(run.err.find(c.stderrPart), std::string::npos) << c.what << ": " << run.err;
    }
    // Every case names a.jpg as its output, so its absence shows that none of them wrote anything.
    EXPECT_FALSE(fs::exists(out("a.jpg")));
}

TEST_F(Render, RefusalsExitWithTheErrorKeyAndWriteNothing) {
    const std::string damaged = file("damaged.jpg", "not a picture at all");
    const struct {
        const char* what;
        std::string photo;
        std::string output;
        const char* key;
    } cases[] = {
        {"destination folder missing", photo_, out("missing/result.jpg"), "ERROR_DEST_NOT_EXIST"},
        {"damaged photo", damaged, out("result.jpg"), "ERROR_DAMAGED_FILE"},
        {"vanished photo", out("gone.png"), out("result.jpg"), "ERROR_PHOTO_NOT_AVAILABLE"},
    };
    for (const auto& c : cases) {
        // Each refusal must exit 1, put its key alone on the first stderr line and create no
        // output.
        const auto run = runCli({"render", c.photo, "-o", c.output});
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_EQ(run.firstErrorLine(), c.key) << c.what;
        EXPECT_FALSE(fs::exists(c.output)) << c.what;
    }
    // The missing destination folder must not be created either.
    EXPECT_FALSE(fs::exists(out("missing")));
}

// Where brush tips come from for a case.
enum class Tips { installed, none, unreadable };

struct BoundedCase {
    const char* what;
    std::string settings;  // file contents; empty: no --settings
    std::string strokes;   // file contents; empty: no --strokes
    Tips tips;
    int exitCode;
    std::string message;  // the first line of standard error, or a part of it for exit 2
};

// One native stroke on a canvas: its width and height, then the stroke's fields.
std::string nativeStroke(const std::string& canvas, const std::string& fields) {
    // The stroke's points are fixed at (2048, 8192) and (14336, 8192), so only the canvas and the
    // given fields change from case to case.
    return R"({"canvas": )" + canvas + R"(, "strokes": [{"mode": "native", )" + fields +
           R"(, "points": [[2048, 8192], [14336, 8192]]}]})";
}

// The first point is (0, 0) and every later one is (1, 1), giving count points in a single stroke.
// manyPoints(100001) is one past the limit of 100000.
std::string manyPoints(int count) {
    std::string points = "[0, 0]";
    for (int i = 1; i < count; ++i) points += ", [1, 1]";
    return R"({"canvas": {"width": 10, "height": 10},
               "strokes": [{"mode": "native", "points": [)" +
           points + "]}]}";
}

// Every bound on what enters a render: values out of range and files beyond the limits are
// refused naming the problem (exit 2), masks that cannot be made are an error key (exit 1),
// and in each of these nothing is written.
TEST_F(Render, InputBeyondItsBoundsIsRefusedAndWritesNothing) {
    const std::string largest = R"({"width": 16384, "height": 16384})";
    const std::string hard = R"("diameter": 100, "hardness": 100)";
    // -1e400 overflows a double, so it is refused as a number out of range rather than by a slider
    // check. 16385 and 1e9 both exceed the largest canvas side of 16384.
    const BoundedCase cases[] = {
        {"blur beyond its slider", R"({"blurAmount": 1e5})", "", Tips::installed, 2,
         "\"blurAmount\" must be from 0 to 100"},
        {"hue of 1e300", R"({"inFocusHue": 1e300})", "", Tips::installed, 2,
         "\"inFocusHue\" must be from -50 to 50"},
        {"a number no double holds", R"({"contrastAmount": -1e400})", "", Tips::installed, 2,
         "number out of range"},
        {"canvas side 16385", "", nativeStroke(R"({"width": 16385, "height": 10})", hard),
         Tips::installed, 2, "\"canvas\" width and height must be from 1 to 16384"},
        {"canvas of 1e9 x 1e9", "", nativeStroke(R"({"width": 1e9, "height": 1e9})", hard),
         Tips::installed, 2, "\"canvas\" width and height must be from 1 to 16384"},
        {"diameter of 1e300", "", nativeStroke(largest, R"("diameter": 1e300)"), Tips::installed, 2,
         "stroke 0: \"diameter\" must be a number from 1 to 100"},
        {"hardness 101", "", nativeStroke(largest, R"("hardness": 101)"), Tips::installed, 2,
         "\"hardness\" must be a number from 0 to 100"},
        {"colour beyond 1", "",
         R"({"canvas": {"width": 10, "height": 10}, "strokes": [{"mode": "recolor",
             "color": [1.5, 0, 0], "points": [[1, 1]]}]})",
         Tips::installed, 2, "\"color\" components must be numbers from 0 to 1"},
        {"100,001 points", "", manyPoints(100001), Tips::installed, 2,
         "more than 100000 points in all"},
        {"brush tips missing", "", nativeStroke(largest, hard), Tips::none, 1,
         "ERROR_BRUSHES_MISSING"},
        {"brush tips unreadable", "", nativeStroke(largest, hard), Tips::unreadable, 1,
         "ERROR_CANT_MAKE_MASKS"},
    };
    // noTips is a resource folder with no brush tips. junkTips holds a Brushes file for every
    // hardness from 0 to 100 whose contents are not a picture.
    const testing::ScratchFolder noTips("resources");
    const testing::ScratchFolder junkTips("resources");
    fs::create_directories(junkTips / "Brushes");
    for (int number = 0; number <= 100; ++number) {
        std::ofstream(junkTips / "Brushes" / ("Brush_hardness_" + std::to_string(number) + ".png"))
            << "not a picture";
    }
    for (const BoundedCase& c : cases) {
        std::vector<std::string> args{"render", photo_, "-o", out("bounded.png")};
        if (!c.settings.empty())
            args.insert(args.end(), {"--settings", file("s.json", c.settings)});
        if (!c.strokes.empty()) args.insert(args.end(), {"--strokes", file("st.json", c.strokes)});
        testing::CliOptions options;
        // For the two failing cases, TINTWELL_RESOURCE_DIR is set in the child's environment to
        // one of these folders.
        if (c.tips != Tips::installed) {
            const fs::path& resources = c.tips == Tips::none ? noTips.path() : junkTips.path();
            options.environment = {"TINTWELL_RESOURCE_DIR=" + resources.string()};
        }
        const auto run = runCli(args, options);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << ": " << run.err;
        // An exit 1 case is compared on the whole first line, because that line carries the key
        // alone. An exit 2 message needs only to contain the text.
        if (c.exitCode == 1) {
            EXPECT_EQ(run.firstErrorLine(), c.message) << c.what;
        } else {
            EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
        }
        // Every case writes to the same output name, so the check covers each case in turn.
        EXPECT_FALSE(fs::exists(out("bounded.png"))) << c.what;
    }
}

// AddressSanitizer reserves terabytes of address space up front: no limit holds under it. GCC
// names it with a macro, clang with a feature.
#if defined(__SANITIZE_ADDRESS__)
#define TINTWELL_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TINTWELL_ADDRESS_SANITIZER
#endif
#endif

// The largest canvas is only the strokes' coordinate system: the masks are made at the
// photo's 160 x 120 at most, so the render fits in 1 GB of address space (the canvas's own
// 268 million points at 16 bytes would take 4 GB) and the stroke lands across the middle:
// canvas x 2048..14336 is photo x 20..140 on row 60.
TEST_F(Render, TheLargestCanvasPaintsWithinBoundedMemory) {
    testing::CliOptions options;
#ifndef TINTWELL_ADDRESS_SANITIZER
    // The run is held to 1 GiB of address space (1 << 30 bytes) through prlimit; under
    // AddressSanitizer no limit is set.
    options.addressSpaceLimit = 1LL << 30;
#endif
    const auto run = runCli({"render", photo_, "-o", out("largest.png"), "--strokes",
                             file("st.json", nativeStroke(R"({"width": 16384, "height": 16384})",
                                                          R"("diameter": 100, "hardness": 100)"))},
                            options);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Image result = decoded(out("largest.png"));
    ASSERT_EQ(result.pixelWidth(), kWidth);
    // Photo x 40 and 120 on row 60 lie inside the stroke and must keep strong colour. Row 50 above
    // it, and x 5 before its start at x 20, must stay grey.
    EXPECT_GT(chroma(pixelAt(result, 40, 60)), 100);
    EXPECT_GT(chroma(pixelAt(result, 120, 60)), 100);
    EXPECT_LE(chroma(pixelAt(result, 40, 50)), 1);
    EXPECT_LE(chroma(pixelAt(result, 5, 60)), 1);
}

// The brush tips matter only to strokes: a render without them still runs.
TEST_F(Render, WithoutStrokesTheBrushTipsAreNotNeeded) {
    const testing::ScratchFolder noTips("resources");
    // The braces build CliOptions that hold only the environment override, with no address space
    // limit.
    const auto run = runCli({"render", photo_, "-o", out("plain.png")},
                            {{"TINTWELL_RESOURCE_DIR=" + noTips.path().string()}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::exists(out("plain.png")));
}

}  // namespace
}  // namespace tintwell::cli
