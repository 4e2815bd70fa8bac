/*
 * Checks the named filters and FilterImage rendering. It covers lookup by name and default
 * parameters, empty outputs when images are missing, neutral settings that return the input, and
 * colour work in linear light. It also checks the Gaussian blur at image edges and at very large
 * sigmas. Each test builds a FilterImage from an Image, sets values on one or more filters,
 * sometimes feeding one filter's output into the next, and renders the last output through
 * RenderContext. gradient and renderWhole are the shared helpers.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "platform/filter/filter.h"
#include "platform/filter/pixel.h"
#include "platform/filter/render_context.h"
#include "support/image_compare.h"
#include "support/test_images.h"

namespace tintwell::platform::filter {
namespace {

using testing::largestDifference;
using testing::pixelAt;

// Builds a four-channel test image. The first channel ramps from 0 to 255 across the columns, the
// second down the rows, the third is (row + column) mod 256, and alpha is opaque. Width and height
// must each be at least 2, since the code divides by width - 1 and height - 1.
Image gradient(int width, int height) {
    cv::Mat pixels(height, width, CV_8UC4);
    pixels.forEach<cv::Vec4b>([&](cv::Vec4b& p, const int* at) {
        p = cv::Vec4b(uchar(at[1] * 255 / (width - 1)), uchar(at[0] * 255 / (height - 1)),
                      uchar((at[0] + at[1]) % 256), 255);
    });
    return Image(pixels);
}

// Renders the rectangle from the origin to the given size with a fresh RenderContext.
Image renderWhole(const FilterImage& image, Size size) {
    return RenderContext().render(image, {{0, 0}, size});
}

TEST(Filter, UnknownNamesGiveNoFilter) {
    // An unrecognised name gives nullptr, so a caller must check the result before using it.
    EXPECT_EQ(Filter::filterWithName("CIKaleidoscope"), nullptr);
}

TEST(Filter, StartsWithTheDefaultsOfItsName) {
    // A new filter already holds these values for its parameters, before any setValue.
    EXPECT_EQ(Filter::filterWithName("CIGaussianBlur")->number(keys::inputRadius), 10);
    EXPECT_EQ(Filter::filterWithName("CIExposureAdjust")->number(keys::inputEV), 0.5);
    EXPECT_EQ(Filter::filterWithName("CISepiaTone")->number(keys::inputIntensity), 1);
    EXPECT_EQ(Filter::filterWithName("CISharpenLuminance")->number(keys::inputSharpness), 0.4);
    EXPECT_EQ(Filter::filterWithName("CIHighlightShadowAdjust")->number(keys::inputHighlightAmount),
              1);
}

TEST(Filter, OutputIsEmptyWithoutItsImages) {
    // CIBlendWithMask given only its inputImage, without background or mask, outputs an empty
    // image. Even so, valueForKey still answers a FilterImage for outputImage.
    const auto blend = Filter::filterWithName("CIBlendWithMask");
    blend->setValue(FilterImage::imageWithImage(gradient(4, 4)), keys::inputImage);
    EXPECT_TRUE(blend->outputImage().empty());
    EXPECT_TRUE(std::holds_alternative<FilterImage>(blend->valueForKey(keys::outputImage)));
}

// Neutral values answer the input itself, so the render gives the input back.
TEST(Filter, NeutralParametersGiveTheInputBack) {
    const Image source = gradient(64, 48);
    const FilterImage input = FilterImage::imageWithImage(source);
    // Filters listed with no values rely on their defaults being neutral. Overlay with transparent
    // blue and multiply by opaque white both leave the background, which is the input.
    const std::vector<std::pair<std::string, std::vector<std::pair<std::string_view, FilterValue>>>>
        neutral = {{"CIColorControls", {}},
                   {"CIExposureAdjust", {{keys::inputEV, 0.0}}},
                   {"CIHueAdjust", {}},
                   {"CISepiaTone", {{keys::inputIntensity, 0.0}}},
                   {"CIHighlightShadowAdjust", {}},
                   {"CISharpenLuminance", {{keys::inputSharpness, 0.0}}},
                   {"CIGaussianBlur", {{keys::inputRadius, 0.0}}},
                   {"CIVibrance", {}},
                   {"CIOverlayBlendMode",
                    {{keys::inputImage, FilterImage::imageWithColor({0, 0, 1, 0})},
                     {keys::inputBackgroundImage, input}}},
                   {"CIMultiplyCompositing",
                    {{keys::inputImage, FilterImage::imageWithColor({1, 1, 1, 1})},
                     {keys::inputBackgroundImage, input}}}};
    for (const auto& [name, values] : neutral) {
        const auto filter = Filter::filterWithName(name);
        filter->setValue(input, keys::inputImage);
        // The listed values are applied after the input. For the two blends, this replaces
        // inputImage with the colour image and puts the input in the background.
        for (const auto& [key, value] : values) filter->setValue(value, key);
        const Image out = renderWhole(filter->outputImage(), source.size());
        ASSERT_FALSE(out.empty()) << name;
        // The largest difference may be at most one level.
        EXPECT_LE(largestDifference(out, source), 1) << name;
    }
}

// The filters work on linear light: pure red desaturates to luma 0.2125 in linear terms,
// which encodes to 127, not to the 54 of encoded-value arithmetic.
TEST(Filter, ColourWorkHappensInLinearLight) {
    const Image red(cv::Mat(2, 2, CV_8UC4, cv::Scalar(255, 0, 0, 255)));
    const auto controls = Filter::filterWithName(
        "CIColorControls",
        {{keys::inputImage, FilterImage::imageWithImage(red)}, {keys::inputSaturation, 0.0}});
    const Image out = renderWhole(controls->outputImage(), red.size());
    EXPECT_EQ(pixelAt(out, 1, 1), cv::Vec4b(127, 127, 127, 255));
}

TEST(Filter, ChainsKeepExtendedValuesUntilTheRender) {
    // Exposure +1 takes 0.8 linear to 1.6; exposure -1 brings it back before the clamp.
    const Image grey(cv::Mat(2, 2, CV_8UC4, cv::Scalar(231, 231, 231, 255)));
    const auto up = Filter::filterWithName(
        "CIExposureAdjust",
        {{keys::inputImage, FilterImage::imageWithImage(grey)}, {keys::inputEV, 1.0}});
    const auto down = Filter::filterWithName(
        "CIExposureAdjust", {{keys::inputImage, up->outputImage()}, {keys::inputEV, -1.0}});
    EXPECT_EQ(pixelAt(renderWhole(down->outputImage(), grey.size()), 0, 0),
              cv::Vec4b(231, 231, 231, 255));
    // The chained output lists one name for each filter in the chain.
    EXPECT_EQ(down->outputImage().filterNames(),
              (std::vector<std::string>{"CIExposureAdjust", "CIExposureAdjust"}));
}

TEST(FilterImage, IntakeTakesThePointSizeWhateverThePixels) {
    // 2000 by 1500 pixels, described as 1000 by 750 points.
    const Image retina(cv::Mat(1500, 2000, CV_8UC4, cv::Scalar(10, 20, 30, 255)), {1000, 750});
    const FilterImage image = FilterImage::imageWithImage(retina);
    EXPECT_EQ(image.extent(), (Rect{{0, 0}, {1000, 750}}));
    // Rendering 1000 by 750 gives 1000 pixels across, so each output pixel covers two source
    // pixels per side. A pixel near the far corner still has the source colour.
    const Image out = renderWhole(image, {1000, 750});
    EXPECT_EQ(out.pixelWidth(), 1000);
    EXPECT_EQ(pixelAt(out, 900, 700), cv::Vec4b(10, 20, 30, 255));
}

TEST(FilterImage, EmptyImagesStayEmpty) {
    // An empty Image gives an empty FilterImage, and rendering an empty FilterImage gives an empty
    // Image. A rectangle of zero width over a non-empty image also renders empty.
    EXPECT_TRUE(FilterImage::imageWithImage({}).empty());
    EXPECT_TRUE(RenderContext().render({}, {{0, 0}, {10, 10}}).empty());
    const FilterImage some = FilterImage::imageWithImage(gradient(4, 4));
    EXPECT_TRUE(RenderContext().render(some, {{0, 0}, {0, 4}}).empty());
}

TEST(Filter, ClampedBlurKeepsEdgesAndFlatAreas) {
    // Left half black, right half white: far from the boundary nothing changes and the
    // image edges do not darken.
    cv::Mat pixels(60, 1000, CV_8UC4, cv::Scalar(255, 255, 255, 255));
    // The first 500 columns become black, so the boundary lies between columns 499 and 500.
    pixels(cv::Rect(0, 0, 500, 60)).setTo(cv::Scalar(0, 0, 0, 255));
    const Image halves(pixels);
    // The radii run from below one pixel to beyond the 60-row height.
    for (const double radius : {0.5, 2.0, 6.0, 40.0, 100.0}) {
        const auto clamp = Filter::filterWithName(
            "CIAffineClamp", {{keys::inputImage, FilterImage::imageWithImage(halves)}});
        const auto blur = Filter::filterWithName(
            "CIGaussianBlur",
            {{keys::inputImage, clamp->outputImage()}, {keys::inputRadius, radius}});
        const Image out = renderWhole(blur->outputImage(), halves.size());
        ASSERT_EQ(out.pixelWidth(), 1000);
        // The left edge stays black and the bottom-right corner stays opaque white, so the clamp
        // keeps transparent surroundings from darkening the border. Column 499, the last black
        // one, picks up light from across the boundary.
        EXPECT_EQ(pixelAt(out, 0, 0)[0], 0) << radius;
        EXPECT_EQ(pixelAt(out, 999, 59), cv::Vec4b(255, 255, 255, 255)) << radius;
        EXPECT_GT(pixelAt(out, 499, 30)[0], 0) << radius;
    }
}

// Whatever a caller asks, the sigma stops at the shorter side of what is blurred (24 here):
// sigmas that once ran for minutes or overflowed the reduction's factor give that blur.
TEST(Filter, BlurFarLargerThanThePictureIsTheBlurAtItsShorterSide) {
    // The image is 40 by 24, so the cap is the 24 of the height.
    const Image source = gradient(40, 24);
    const auto blurred = [&](double radius, bool clamped) {
        FilterImage input = FilterImage::imageWithImage(source);
        if (clamped) {
            input =
                Filter::filterWithName("CIAffineClamp", {{keys::inputImage, input}})->outputImage();
        }
        const auto blur = Filter::filterWithName(
            "CIGaussianBlur", {{keys::inputImage, input}, {keys::inputRadius, radius}});
        return renderWhole(blur->outputImage(), source.size());
    };
    for (const bool clamped : {true, false}) {
        const Image atTheSide = blurred(24, clamped);
        ASSERT_FALSE(atTheSide.empty());
        // A sigma of 12 still gives a different result from 24, so the cap does not apply below
        // the shorter side.
        EXPECT_GT(largestDifference(atTheSide, blurred(12, clamped)), 0) << clamped;
        // Sigmas just past the cap, huge sigmas and an infinite one all render the same as 24,
        // with and without the clamp.
        for (const double radius : {25.0, 1e7, 1e300, HUGE_VAL}) {
            const Image out = blurred(radius, clamped);
            ASSERT_FALSE(out.empty()) << radius;
            EXPECT_EQ(largestDifference(out, atTheSide), 0) << radius << " " << clamped;
        }
    }
}

// Unsharp mask on luma: overshoot on both sides of an edge, nothing far from it, and the
// same lift for R, G and B (chroma kept) in linear light.
TEST(Filter, SharpenLuminanceSteepensEdgesAndKeepsChroma) {
    // The left 30 columns are (60, 110, 60) and the right 30 are (160, 210, 160), so the edge lies
    // between columns 29 and 30.
    cv::Mat pixels(20, 60, CV_8UC4, cv::Scalar(60, 110, 60, 255));
    pixels(cv::Rect(30, 0, 30, 20)).setTo(cv::Scalar(160, 210, 160, 255));
    const Image step(pixels);
    const auto sharpen = Filter::filterWithName(
        "CISharpenLuminance",
        {{keys::inputImage, FilterImage::imageWithImage(step)}, {keys::inputSharpness, 0.3}});
    const cv::Mat out = renderWhole(sharpen->outputImage(), step.size()).pixels();
    // Columns 2 and 57 lie far from the edge and come out unchanged.
    EXPECT_EQ(out.at<cv::Vec4b>(10, 2), cv::Vec4b(60, 110, 60, 255));
    EXPECT_EQ(out.at<cv::Vec4b>(10, 57), cv::Vec4b(160, 210, 160, 255));
    const cv::Vec4b dark = out.at<cv::Vec4b>(10, 29);
    const cv::Vec4b bright = out.at<cv::Vec4b>(10, 30);
    // Green falls below the dark level just left of the edge and rises above the bright level just
    // right of it.
    EXPECT_LT(dark[1], 110);
    EXPECT_GT(bright[1], 210);
    // Green minus red stays what it was, in linear terms.
    const auto chroma = [](const cv::Vec4b& p) {
        // The difference is taken after decoding both channels to linear values, where the
        // sharpening should add the same amount to each channel.
        return linearFromSrgb8(p[1]) - linearFromSrgb8(p[0]);
    };
    EXPECT_NEAR(chroma(dark), chroma(cv::Vec4b(60, 110, 60, 255)), 0.01);
    EXPECT_NEAR(chroma(bright), chroma(cv::Vec4b(160, 210, 160, 255)), 0.01);
}

TEST(Filter, ClampedBlurOfASolidColourIsThatColour) {
    // An opaque blue colour image has no edges. After the clamp, a blur of radius 5 and a 3 by 3
    // render still give exactly opaque blue.
    const auto clamp = Filter::filterWithName(
        "CIAffineClamp", {{keys::inputImage, FilterImage::imageWithColor({0, 0, 1, 1})}});
    const auto blur = Filter::filterWithName(
        "CIGaussianBlur", {{keys::inputImage, clamp->outputImage()}, {keys::inputRadius, 5.0}});
    EXPECT_EQ(pixelAt(renderWhole(blur->outputImage(), {3, 3}), 1, 1), cv::Vec4b(0, 0, 255, 255));
}

TEST(Filter, BlurWithoutClampFadesAtTheEdges) {
    const Image white(cv::Mat(40, 40, CV_8UC4, cv::Scalar::all(255)));
    const auto blur = Filter::filterWithName(
        "CIGaussianBlur",
        {{keys::inputImage, FilterImage::imageWithImage(white)}, {keys::inputRadius, 3.0}});
    // Without the clamp, the blurred extent grows past the 40-pixel source and the transparency
    // outside bleeds into the border. The corner alpha drops below 255, while the centre, 20
    // pixels from every side, stays opaque.
    EXPECT_GT(blur->outputImage().extent().size.width, 40);
    const Image out = renderWhole(blur->outputImage(), white.size());
    EXPECT_LT(pixelAt(out, 0, 0)[3], 255);
    EXPECT_EQ(pixelAt(out, 20, 20)[3], 255);
}

}  // namespace
}  // namespace tintwell::platform::filter
