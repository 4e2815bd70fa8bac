// Writes the brush tips Brush_hardness_0.png ... Brush_hardness_100.png into a folder.
//
// Each tip is a white square whose alpha draws a round tip touching the square's edges: fully
// opaque inside the radius fraction hardness / 100, then falling to zero at the edge along
// 1 - smootherstep, whose first and second derivatives vanish at both ends, so overlapping
// stamps show no rings. Edge pixels are averaged over 8 x 8 samples so the hard tips are
// antialiased too.
//
// 128 pixels: the largest stamp (diameter slider 100, 324 px) magnifies a tip about 2.5x,
// which bilinear sampling keeps smooth even for the hard tips, while the 101 files stay small
// and a tip loads from disk in well under a millisecond (the brush setters reload it).
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include "output_folder.h"

namespace {

constexpr int kTipSize = 128;
constexpr int kSamplesPerAxis = 8;

double smootherstep(double u) { return u * u * u * (u * (u * 6 - 15) + 10); }

// Opacity at a distance r from the centre, in radii.
double tipAlpha(double r, double hardness) {
    if (r >= 1) return 0;
    if (r <= hardness) return 1;
    return 1 - smootherstep((r - hardness) / (1 - hardness));
}

cv::Mat makeTip(int number) {
    const double hardness = number / 100.0;
    const double radius = kTipSize / 2.0;
    cv::Mat tip(kTipSize, kTipSize, CV_8UC4);
    for (int y = 0; y < kTipSize; ++y) {
        for (int x = 0; x < kTipSize; ++x) {
            double sum = 0;
            for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
                for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
                    const double px = x + (sx + 0.5) / kSamplesPerAxis - radius;
                    const double py = y + (sy + 0.5) / kSamplesPerAxis - radius;
                    sum += tipAlpha(std::hypot(px, py) / radius, hardness);
                }
            }
            const double alpha = sum / (kSamplesPerAxis * kSamplesPerAxis);
            // Byte order B, G, R, A: white wherever the tip is drawn.
            tip.at<cv::Vec4b>(y, x) = {255, 255, 255, cv::saturate_cast<uchar>(alpha * 255)};
        }
    }
    return tip;
}

}  // namespace

int main(int argc, char** argv) {
    const auto folder = tintwell::tools::outputFolderFromArguments(argc, argv);
    if (!folder) return 1;
    for (int number = 0; number <= 100; ++number) {
        const auto path = *folder / ("Brush_hardness_" + std::to_string(number) + ".png");
        if (!cv::imwrite(path.string(), makeTip(number))) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
