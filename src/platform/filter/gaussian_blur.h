#pragma once

#include <array>
#include <functional>
#include <vector>

#include <opencv2/core.hpp>

#include "platform/filter/pixel.h"

namespace tintwell::platform::filter {

// A 1-D Gaussian of standard deviation sigma along lines of interleaved lanes
// (data[i * lanes + lane]), edges replicated. Small sigmas use exact taps (integrated over
// each pixel cell below 1.12, sampled above); from kRecursiveFrom on a fourth-order
// recursive filter (Deriche) whose cost per pixel does not depend on sigma.
class LineGaussian {
  public:
    static constexpr double kRecursiveFrom = 4.0;

    explicit LineGaussian(double sigma);
    void apply(float* data, int n, int lanes, std::vector<float>& scratch) const;
    bool isRecursive() const { return recursive_; }

  private:
    struct Section {
        float b0 = 0, b1 = 0;  // causal numerator
        float c1 = 0, c2 = 0;  // anti-causal numerator
        float a1 = 0, a2 = 0;  // shared denominator
    };

    void applyTaps(float* data, int n, int lanes, std::vector<float>& scratch) const;
    void applyRecursive(float* data, int n, int lanes, std::vector<float>& scratch) const;

    bool recursive_ = false;
    std::vector<float> taps_;  // taps_[0] is the centre
    std::array<Section, 2> sections_{};
};

// Large blurs run on a grid reduced by a power of two, where the recursive filter stays
// accurate in single precision and the work shrinks with the square of the factor; the
// result is interpolated back. sigma is the blur left to do on the reduced grid.
struct BlurLevel {
    int factor = 1;
    double sigma = 0;
};
BlurLevel blurLevelFor(double sigma);

// The computed blur of a region: full resolution in half floats, or a reduced grid in
// floats read back bilinearly. Reads outside the region replicate its edges.
class BlurResult {
  public:
    BlurResult(cv::Rect region, int factor);

    cv::Rect region() const { return region_; }
    int factor() const { return factor_; }
    cv::Mat& level() { return level_; }
    const cv::Mat& level() const { return level_; }

    void read(int y, int x, int n, Pixel* out) const;

    // The jobs the render context runs in parallel, in this order: fill the level (rows of
    // it), blur it along rows, then along strips of columns.
    // evaluateRow(y, out) computes one full row of the region (region().width pixels).
    void fillLevelRow(int levelRow, const std::function<void(int y, Pixel* out)>& evaluateRow);
    void blurRows(const LineGaussian& line, int firstRow, int endRow) const;
    void blurColumns(const LineGaussian& line, int firstColumn, int endColumn) const;
    static constexpr int kColumnStrip = 16;

  private:
    void loadRow(int row, int first, int n, float* out) const;
    void storeRow(int row, int first, int n, const float* in) const;
    void readReduced(int y, int x, int n, Pixel* out) const;

    cv::Rect region_;
    int factor_;
    mutable cv::Mat level_;
};

}  // namespace tintwell::platform::filter
