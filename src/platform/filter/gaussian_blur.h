#pragma once

#include <array>
#include <functional>
#include <vector>

#include <opencv2/core.hpp>

#include "platform/filter/pixel.h"

namespace tintwell::platform::filter {

// A 1-D Gaussian of standard deviation sigma along lines of interleaved lanes
// (data[i * lanes + lane], lanes a multiple of 4), edges replicated. Up to
// kLargestTapped the taps are the Gaussian integrated over each pixel cell (3, 5 or 7 of
// them); above, a fourth-order recursive filter (Deriche) whose cost per pixel does not
// depend on sigma and whose impulse response stays within 5e-4 of the peak.
class LineGaussian {
  public:
    static constexpr double kLargestTapped = 1.12;

    explicit LineGaussian(double sigma);
    void apply(float* data, int n, int lanes, std::vector<float>& scratch) const;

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

// The computed blur of a region, of the colour (4 channels) or of the luma only (1 channel,
// read back as grey): full resolution, or a reduced grid read back bilinearly. Reads
// outside the region replicate its edges.
class BlurResult {
  public:
    BlurResult(cv::Rect region, int factor, int channels);

    cv::Rect region() const { return region_; }
    cv::Mat& level() { return level_; }
    const cv::Mat& level() const { return level_; }

    void read(int y, int x, int n, Pixel* out) const;

    // The jobs the render context runs in parallel, in this order: fill ranges of level
    // rows, blurred along the rows as they are made; then blur strips of columns.
    // evaluateRow(y, out) computes one full row of the region (region().width pixels).
    void fillLevelRows(int firstRow, int endRow, const LineGaussian& line,
                       const std::function<void(int y, Pixel* out)>& evaluateRow);
    void blurColumns(const LineGaussian& line, int firstColumn, int endColumn) const;
    static constexpr int kColumnStrip = 16;

  private:
    void loadRow(int row, int first, int n, float* out) const;
    void storeRow(int row, int first, int n, const float* in) const;
    void readReduced(int y, int x, int n, Pixel* out) const;
    void toChannels(const Pixel* pixels, int n, float* out) const;
    // The unblurred values of one level row (level().cols x channels floats).
    void levelRowValues(int levelRow, const std::function<void(int y, Pixel* out)>& evaluateRow,
                        float* out) const;

    cv::Rect region_;
    int factor_;
    int channels_;
    mutable cv::Mat level_;
};

}  // namespace tintwell::platform::filter
