#include "platform/filter/gaussian_blur.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>

#include <opencv2/core/hal/hal.hpp>

namespace tintwell::platform::filter {
namespace {

// Blurs of sigma at least this large run on a reduced grid.
constexpr double kReduceFrom = 32.0;

std::vector<float> cellIntegratedTaps(double sigma) {
    const int radius = sigma <= 0.4 ? 1 : sigma <= 0.7 ? 2 : 3;
    std::vector<float> taps(std::size_t(radius) + 1);
    const double scale = 1.0 / (sigma * std::sqrt(2.0));
    for (int i = 0; i <= radius; ++i) {
        taps[std::size_t(i)] =
            float(0.5 * (std::erf((i + 0.5) * scale) - std::erf((i - 0.5) * scale)));
    }
    return taps;
}

std::vector<float> sampledTaps(double sigma) {
    const int radius = int(std::ceil(4 * sigma));
    std::vector<float> taps(std::size_t(radius) + 1);
    for (int i = 0; i <= radius; ++i) {
        taps[std::size_t(i)] = float(std::exp(-double(i) * i / (2 * sigma * sigma)));
    }
    return taps;
}

void normalise(std::vector<float>& taps) {
    double sum = taps[0];
    for (std::size_t i = 1; i < taps.size(); ++i) sum += 2.0 * taps[i];
    for (float& tap : taps) tap = float(tap / sum);
}

}  // namespace

LineGaussian::LineGaussian(double sigma) : recursive_(sigma >= kRecursiveFrom) {
    if (!recursive_) {
        taps_ = sigma <= 1.12 ? cellIntegratedTaps(sigma) : sampledTaps(sigma);
        normalise(taps_);
        return;
    }
    // Deriche's fourth-order approximation as two conjugate pole pairs, each a second-order
    // section run forward (from the centre on) and backward (strictly after the centre).
    using Complex = std::complex<double>;
    const Complex alpha[2] = {{0.84, 1.8675}, {-0.34015, -0.1299}};
    const Complex lambda[2] = {{1.783, 0.6318}, {1.723, 1.997}};
    for (int k = 0; k < 2; ++k) {
        const Complex r = std::exp(-lambda[k] / sigma);
        Section& s = sections_[std::size_t(k)];
        s.b0 = float(2 * alpha[k].real());
        s.b1 = float(-2 * (alpha[k] * std::conj(r)).real());
        s.c1 = float(2 * (alpha[k] * r).real());
        s.c2 = float(-std::norm(r) * 2 * alpha[k].real());
        s.a1 = float(-2 * r.real());
        s.a2 = float(std::norm(r));
    }
    // Normalise with the rounded coefficients: with poles near 1 the gain at zero frequency
    // is a small difference that single-precision rounding would otherwise skew.
    double gain = 0;
    for (const Section& s : sections_) {
        gain += (double(s.b0) + s.b1 + s.c1 + s.c2) / (1.0 + double(s.a1) + s.a2);
    }
    for (Section& s : sections_) {
        s.b0 = float(s.b0 / gain);
        s.b1 = float(s.b1 / gain);
        s.c1 = float(s.c1 / gain);
        s.c2 = float(s.c2 / gain);
    }
}

void LineGaussian::apply(float* data, int n, int lanes, std::vector<float>& scratch) const {
    if (n <= 0) return;
    if (recursive_) {
        applyRecursive(data, n, lanes, scratch);
    } else {
        applyTaps(data, n, lanes, scratch);
    }
}

void LineGaussian::applyTaps(float* data, int n, int lanes, std::vector<float>& scratch) const {
    const int radius = int(taps_.size()) - 1;
    scratch.resize(std::size_t(n + 2 * radius) * std::size_t(lanes));
    float* padded = scratch.data();
    for (int i = -radius; i < n + radius; ++i) {
        const int source = std::clamp(i, 0, n - 1);
        std::memcpy(padded + std::size_t(i + radius) * lanes, data + std::size_t(source) * lanes,
                    sizeof(float) * std::size_t(lanes));
    }
    for (int i = 0; i < n; ++i) {
        float* out = data + std::size_t(i) * lanes;
        const float* centre = padded + std::size_t(i + radius) * lanes;
        for (int lane = 0; lane < lanes; ++lane) out[lane] = taps_[0] * centre[lane];
        for (int k = 1; k <= radius; ++k) {
            const float tap = taps_[std::size_t(k)];
            const float* before = centre - std::size_t(k) * lanes;
            const float* after = centre + std::size_t(k) * lanes;
            for (int lane = 0; lane < lanes; ++lane)
                out[lane] += tap * (before[lane] + after[lane]);
        }
    }
}

void LineGaussian::applyRecursive(float* data, int n, int lanes,
                                  std::vector<float>& scratch) const {
    const std::size_t width = std::size_t(lanes);
    // Forward sums, then per section the two previous outputs, then the two next inputs.
    scratch.assign(std::size_t(n) * width + 6 * width, 0.0f);
    float* forward = scratch.data();
    float* state = forward + std::size_t(n) * width;
    const Section& s0 = sections_[0];
    const Section& s1 = sections_[1];

    // Edges replicate: before the line starts, each section sits at its steady state for
    // the first value; after it ends, at the steady state for the last.
    const float steady0 = (s0.b0 + s0.b1) / (1 + s0.a1 + s0.a2);
    const float steady1 = (s1.b0 + s1.b1) / (1 + s1.a1 + s1.a2);
    float* y0a = state;
    float* y0b = state + width;
    float* y1a = state + 2 * width;
    float* y1b = state + 3 * width;
    float* previous = state + 4 * width;
    for (std::size_t l = 0; l < width; ++l) {
        y0a[l] = y0b[l] = steady0 * data[l];
        y1a[l] = y1b[l] = steady1 * data[l];
        previous[l] = data[l];
    }
    for (int i = 0; i < n; ++i) {
        const float* x = data + std::size_t(i) * width;
        float* out = forward + std::size_t(i) * width;
        for (std::size_t l = 0; l < width; ++l) {
            const float v0 = s0.b0 * x[l] + s0.b1 * previous[l] - s0.a1 * y0a[l] - s0.a2 * y0b[l];
            const float v1 = s1.b0 * x[l] + s1.b1 * previous[l] - s1.a1 * y1a[l] - s1.a2 * y1b[l];
            y0b[l] = y0a[l];
            y0a[l] = v0;
            y1b[l] = y1a[l];
            y1a[l] = v1;
            previous[l] = x[l];
            out[l] = v0 + v1;
        }
    }

    const float tail0 = (s0.c1 + s0.c2) / (1 + s0.a1 + s0.a2);
    const float tail1 = (s1.c1 + s1.c2) / (1 + s1.a1 + s1.a2);
    float* next1 = state + 4 * width;
    float* next2 = state + 5 * width;
    const float* last = data + std::size_t(n - 1) * width;
    for (std::size_t l = 0; l < width; ++l) {
        y0a[l] = y0b[l] = tail0 * last[l];
        y1a[l] = y1b[l] = tail1 * last[l];
        next1[l] = next2[l] = last[l];
    }
    for (int i = n - 1; i >= 0; --i) {
        float* x = data + std::size_t(i) * width;
        const float* before = forward + std::size_t(i) * width;
        for (std::size_t l = 0; l < width; ++l) {
            const float v0 = s0.c1 * next1[l] + s0.c2 * next2[l] - s0.a1 * y0a[l] - s0.a2 * y0b[l];
            const float v1 = s1.c1 * next1[l] + s1.c2 * next2[l] - s1.a1 * y1a[l] - s1.a2 * y1b[l];
            y0b[l] = y0a[l];
            y0a[l] = v0;
            y1b[l] = y1a[l];
            y1a[l] = v1;
            next2[l] = next1[l];
            next1[l] = x[l];
            x[l] = before[l] + v0 + v1;
        }
    }
}

BlurLevel blurLevelFor(double sigma) {
    int factor = 1;
    while (sigma / factor >= kReduceFrom) factor *= 2;
    if (factor == 1) return {1, sigma};
    // Averaging cells of the reduced grid and interpolating back each add blur of their own
    // (variances (f^2 - 1) / 12 and, on average over the phases, f^2 / 6); the reduced grid
    // does the rest.
    const double f = factor;
    const double remaining = sigma * sigma - (f * f - 1) / 12 - f * f / 6;
    return {factor, std::sqrt(remaining) / f};
}

BlurResult::BlurResult(cv::Rect region, int factor) : region_(region), factor_(factor) {
    if (factor_ == 1) {
        level_.create(region_.height, region_.width, CV_16FC4);
    } else {
        level_.create((region_.height + factor_ - 1) / factor_,
                      (region_.width + factor_ - 1) / factor_, CV_32FC4);
    }
}

void BlurResult::loadRow(int row, int first, int n, float* out) const {
    if (level_.depth() == CV_16F) {
        cv::hal::cvt16f32f(level_.ptr<cv::float16_t>(row) + 4 * first, out, 4 * n);
    } else {
        std::memcpy(out, level_.ptr<float>(row) + 4 * first, sizeof(float) * 4 * std::size_t(n));
    }
}

void BlurResult::storeRow(int row, int first, int n, const float* in) const {
    if (level_.depth() == CV_16F) {
        cv::hal::cvt32f16f(in, level_.ptr<cv::float16_t>(row) + 4 * first, 4 * n);
    } else {
        std::memcpy(level_.ptr<float>(row) + 4 * first, in, sizeof(float) * 4 * std::size_t(n));
    }
}

void BlurResult::fillLevelRow(int levelRow,
                              const std::function<void(int y, Pixel* out)>& evaluateRow) {
    const int width = region_.width;
    auto row = std::vector<Pixel>(std::size_t(width));
    if (factor_ == 1) {
        evaluateRow(region_.y + levelRow, row.data());
        storeRow(levelRow, 0, width, &row[0].r);
        return;
    }
    // A cell past the region's edge is completed with the edge pixels, as the replicated
    // image would be.
    std::vector<float> sums(std::size_t(level_.cols) * 4, 0.0f);
    for (int k = 0; k < factor_; ++k) {
        evaluateRow(region_.y + std::min(levelRow * factor_ + k, region_.height - 1), row.data());
        for (int x = 0; x < level_.cols * factor_; ++x) {
            const Pixel& p = row[std::size_t(std::min(x, width - 1))];
            float* cell = &sums[std::size_t(x / factor_) * 4];
            cell[0] += p.r;
            cell[1] += p.g;
            cell[2] += p.b;
            cell[3] += p.a;
        }
    }
    const float scale = 1.0f / float(factor_ * factor_);
    for (float& sum : sums) sum *= scale;
    storeRow(levelRow, 0, level_.cols, sums.data());
}

void BlurResult::blurRows(const LineGaussian& line, int firstRow, int endRow) const {
    std::vector<float> data(std::size_t(level_.cols) * 4);
    std::vector<float> scratch;
    for (int row = firstRow; row < endRow; ++row) {
        loadRow(row, 0, level_.cols, data.data());
        line.apply(data.data(), level_.cols, 4, scratch);
        storeRow(row, 0, level_.cols, data.data());
    }
}

void BlurResult::blurColumns(const LineGaussian& line, int firstColumn, int endColumn) const {
    const int columns = endColumn - firstColumn;
    const std::size_t stride = std::size_t(columns) * 4;
    std::vector<float> data(std::size_t(level_.rows) * stride);
    std::vector<float> scratch;
    for (int row = 0; row < level_.rows; ++row) {
        loadRow(row, firstColumn, columns, data.data() + std::size_t(row) * stride);
    }
    line.apply(data.data(), level_.rows, columns * 4, scratch);
    for (int row = 0; row < level_.rows; ++row) {
        storeRow(row, firstColumn, columns, data.data() + std::size_t(row) * stride);
    }
}

void BlurResult::read(int y, int x, int n, Pixel* out) const {
    if (factor_ != 1) {
        readReduced(y, x, n, out);
        return;
    }
    const int row = std::clamp(y - region_.y, 0, region_.height - 1);
    const int first = std::clamp(x - region_.x, 0, region_.width);
    const int last = std::clamp(x - region_.x + n, 0, region_.width);
    if (last > first) loadRow(row, first, last - first, &out[first - (x - region_.x)].r);
    Pixel edge;
    if (first > x - region_.x) {
        loadRow(row, 0, 1, &edge.r);
        std::fill(out, out + (first - (x - region_.x)), edge);
    }
    if (x - region_.x + n > last) {
        loadRow(row, region_.width - 1, 1, &edge.r);
        std::fill(out + (last - (x - region_.x)), out + n, edge);
    }
}

void BlurResult::readReduced(int y, int x, int n, Pixel* out) const {
    const auto position = [this](int fullResolution, int limit, int& index, float& t) {
        const float u = std::clamp((float(fullResolution) + 0.5f) / float(factor_) - 0.5f, 0.0f,
                                   float(limit - 1));
        index = std::min(int(u), std::max(limit - 2, 0));
        t = limit > 1 ? u - float(index) : 0.0f;
    };
    int top = 0;
    float ty = 0;
    position(y - region_.y, level_.rows, top, ty);
    const int bottom = std::min(top + 1, level_.rows - 1);
    const float* upper = level_.ptr<float>(top);
    const float* lower = level_.ptr<float>(bottom);
    for (int i = 0; i < n; ++i) {
        int left = 0;
        float tx = 0;
        position(x + i - region_.x, level_.cols, left, tx);
        const int right = std::min(left + 1, level_.cols - 1);
        float* p = &out[i].r;
        for (int c = 0; c < 4; ++c) {
            const float a = upper[4 * left + c] + tx * (upper[4 * right + c] - upper[4 * left + c]);
            const float b = lower[4 * left + c] + tx * (lower[4 * right + c] - lower[4 * left + c]);
            p[c] = a + ty * (b - a);
        }
    }
}

}  // namespace tintwell::platform::filter
