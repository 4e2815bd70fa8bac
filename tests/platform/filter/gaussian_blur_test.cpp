#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "platform/filter/filter.h"
#include "platform/filter/gaussian_blur.h"
#include "platform/filter/render_context.h"
#include "support/image_compare.h"
#include "support/testdata.h"

namespace tintwell::platform::filter {
namespace {

// The line repeated on the four lanes the filter works on at once; answers the first lane.
std::vector<float> blurLine(double sigma, const std::vector<float>& line) {
    std::vector<float> lanes(line.size() * 4);
    for (std::size_t i = 0; i < lanes.size(); ++i) lanes[i] = line[i / 4];
    std::vector<float> scratch;
    LineGaussian(sigma).apply(lanes.data(), int(line.size()), 4, scratch);
    std::vector<float> out(line.size());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = lanes[4 * i];
    return out;
}

// The blur of a unit impulse is the kernel itself: compare it with a sampled Gaussian.
TEST(LineGaussian, ImpulseResponseIsGaussianAcrossTheRecursiveRange) {
    for (const double sigma : {1.2, 1.69, 4.0, 9.0, 20.0, 31.0}) {
        const int n = int(20 * sigma) | 1;
        std::vector<float> impulse(std::size_t(n), 0.0f);
        impulse[std::size_t(n / 2)] = 1;
        const std::vector<float> line = blurLine(sigma, impulse);
        const double peak = 1 / (sigma * std::sqrt(2 * M_PI));
        double worst = 0;
        for (int i = 0; i < n; ++i) {
            const double x = i - n / 2;
            const double expected = peak * std::exp(-x * x / (2 * sigma * sigma));
            worst = std::max(worst, std::abs(line[std::size_t(i)] - expected));
        }
        EXPECT_LT(worst / peak, 1e-3) << "sigma " << sigma;
    }
}

// Up to 1.12 the taps are the Gaussian integrated over each pixel cell:
// w_i = (erf((i + 1/2) / (sigma sqrt 2)) - erf((i - 1/2) / (sigma sqrt 2))) / 2.
TEST(LineGaussian, SmallSigmasIntegrateOverPixelCells) {
    std::vector<float> impulse(11, 0.0f);
    impulse[5] = 1;
    const std::vector<float> line = blurLine(0.5, impulse);
    const float expected[] = {0, 0, 0, 0.00135f, 0.15730f, 0.68269f, 0.15730f, 0.00135f, 0, 0, 0};
    for (int i = 0; i < 11; ++i) EXPECT_NEAR(line[std::size_t(i)], expected[i], 1e-4f) << i;
}

TEST(LineGaussian, ConstantLinesStayConstant) {
    for (const double sigma : {0.3, 1.0, 2.5, 7.0, 25.0}) {
        for (const float v : blurLine(sigma, std::vector<float>(300, 0.75f)))
            ASSERT_NEAR(v, 0.75f, 1e-5f) << "sigma " << sigma;
    }
}

// The reduced grid keeps about 3 to 6 cells per sigma.
TEST(BlurLevel, LargeBlursRunOnAReducedGrid) {
    EXPECT_EQ(blurLevelFor(5).factor, 1);
    EXPECT_EQ(blurLevelFor(5).sigma, 5);
    EXPECT_EQ(blurLevelFor(6).factor, 2);
    const BlurLevel level = blurLevelFor(120);
    EXPECT_EQ(level.factor, 32);
    // The cell averaging and the interpolation account for the rest of the variance.
    EXPECT_NEAR(level.sigma * level.sigma * 1024 + 1023.0 / 12 + 1024.0 / 6, 120.0 * 120.0, 1e-6);
}

// The reference: a true Gaussian of the same sigma on the linear image, edges replicated.
cv::Mat referenceBlur(const cv::Mat& rgba, double sigma) {
    cv::Mat linear(rgba.size(), CV_32FC4);
    rgba.forEach<cv::Vec4b>([&](const cv::Vec4b& p, const int* at) {
        linear.at<cv::Vec4f>(at[0], at[1]) =
            cv::Vec4f(float(decodeSrgb(p[0] / 255.0)), float(decodeSrgb(p[1] / 255.0)),
                      float(decodeSrgb(p[2] / 255.0)), p[3] / 255.0f);
    });
    cv::Mat blurred;
    const int size = 2 * int(std::ceil(5 * sigma)) + 1;
    cv::GaussianBlur(linear, blurred, cv::Size(size, size), sigma, sigma, cv::BORDER_REPLICATE);
    cv::Mat out(rgba.size(), CV_8UC4);
    blurred.forEach<cv::Vec4f>([&](const cv::Vec4f& p, const int* at) {
        const auto encode = [](float v) {
            return uchar(std::lround(255 * encodeSrgb(std::clamp(double(v), 0.0, 1.0))));
        };
        out.at<cv::Vec4b>(at[0], at[1]) =
            cv::Vec4b(encode(p[0]), encode(p[1]), encode(p[2]), uchar(std::lround(255 * p[3])));
    });
    return out;
}

TEST(GaussianBlur, StaysWithinTwoLevelsOfATrueGaussianOnPhotos) {
    TINTWELL_REQUIRE_TESTDATA();
    const auto folder = testing::testdataFile("photos");
    int photos = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        cv::Mat bgr = cv::imread(entry.path().string(), cv::IMREAD_COLOR);
        if (bgr.empty()) continue;
        ++photos;
        // A working-size copy keeps the reference convolution affordable.
        const double scale = 900.0 / bgr.cols;
        cv::resize(bgr, bgr, cv::Size(), scale, scale, cv::INTER_AREA);
        cv::Mat rgba;
        cv::cvtColor(bgr, rgba, cv::COLOR_BGR2RGBA);
        const Image photo(rgba);
        for (const double sigma : {1.5, 2.5, 5.0, 6.1, 9.0, 12.2, 20.0, 30.0, 70.0, 150.0}) {
            const auto clamp = Filter::filterWithName(
                "CIAffineClamp", {{keys::inputImage, FilterImage::imageWithImage(photo)}});
            const auto blur = Filter::filterWithName(
                "CIGaussianBlur",
                {{keys::inputImage, clamp->outputImage()}, {keys::inputRadius, sigma}});
            const Image ours = RenderContext().render(blur->outputImage(), {{0, 0}, photo.size()});
            EXPECT_LE(testing::largestDifference(ours.pixels(), referenceBlur(rgba, sigma)), 2)
                << entry.path().filename() << " sigma " << sigma;
        }
    }
    EXPECT_GT(photos, 0);
}

}  // namespace
}  // namespace tintwell::platform::filter
