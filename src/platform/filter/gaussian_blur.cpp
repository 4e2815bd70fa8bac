#include "platform/filter/gaussian_blur.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>

#include <opencv2/core/hal/hal.hpp>
#include <opencv2/core/hal/intrin.hpp>

namespace tintwell::platform::filter {
namespace {

// Blurs of sigma at least this large run on a reduced grid, with about half this many cells
// per sigma or more: on photos the result stays within one level of a true Gaussian.
constexpr double kReduceFrom = 6.0;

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

void normalise(std::vector<float>& taps) {
    double sum = taps[0];
    for (std::size_t i = 1; i < taps.size(); ++i) sum += 2.0 * taps[i];
    for (float& tap : taps) tap = float(tap / sum);
}

}  // namespace

LineGaussian::LineGaussian(double sigma) : recursive_(sigma > kLargestTapped) {
    if (!recursive_) {
        taps_ = cellIntegratedTaps(sigma);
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
    CV_Assert(lanes % 4 == 0);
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
        for (int lane = 0; lane < lanes; lane += 4) {
            cv::v_float32x4 sum = cv::v_load(centre + lane) * cv::v_setall_f32(taps_[0]);
            for (int k = 1; k <= radius; ++k) {
                const std::size_t offset = std::size_t(k) * lanes;
                sum += (cv::v_load(centre - offset + lane) + cv::v_load(centre + offset + lane)) *
                       cv::v_setall_f32(taps_[std::size_t(k)]);
            }
            cv::v_store(out + lane, sum);
        }
    }
}

namespace {

// One step of a second-order section on four lanes: y = p0 u0 + p1 u1 - a1 y1 - a2 y2, with
// the outputs shifted along.
inline cv::v_float32x4 sectionStep(float* y1, float* y2, cv::v_float32x4 u0, cv::v_float32x4 u1,
                                   float p0, float p1, float a1, float a2) {
    const cv::v_float32x4 previous = cv::v_load(y1);
    const cv::v_float32x4 y = u0 * cv::v_setall_f32(p0) + u1 * cv::v_setall_f32(p1) -
                              previous * cv::v_setall_f32(a1) -
                              cv::v_load(y2) * cv::v_setall_f32(a2);
    cv::v_store(y2, previous);
    cv::v_store(y1, y);
    return y;
}

}  // namespace

void LineGaussian::applyRecursive(float* data, int n, int lanes,
                                  std::vector<float>& scratch) const {
    const std::size_t width = std::size_t(lanes);
    // Forward sums, then per section the two previous outputs, then two inputs.
    scratch.assign(std::size_t(n) * width + 6 * width, 0.0f);
    float* forward = scratch.data();
    float* y0a = forward + std::size_t(n) * width;
    float* y0b = y0a + width;
    float* y1a = y0b + width;
    float* y1b = y1a + width;
    float* u1 = y1b + width;
    float* u2 = u1 + width;
    const Section s0 = sections_[0];
    const Section s1 = sections_[1];

    // Edges replicate: before the line starts, each section sits at its steady state for
    // the first value; after it ends, at the steady state for the last.
    const float lead0 = (s0.b0 + s0.b1) / (1 + s0.a1 + s0.a2);
    const float lead1 = (s1.b0 + s1.b1) / (1 + s1.a1 + s1.a2);
    for (std::size_t l = 0; l < width; ++l) {
        y0a[l] = y0b[l] = lead0 * data[l];
        y1a[l] = y1b[l] = lead1 * data[l];
        u1[l] = data[l];
    }
    for (int i = 0; i < n; ++i) {
        const float* x = data + std::size_t(i) * width;
        float* out = forward + std::size_t(i) * width;
        for (std::size_t l = 0; l < width; l += 4) {
            const cv::v_float32x4 current = cv::v_load(x + l);
            const cv::v_float32x4 before = cv::v_load(u1 + l);
            cv::v_store(
                out + l,
                sectionStep(y0a + l, y0b + l, current, before, s0.b0, s0.b1, s0.a1, s0.a2) +
                    sectionStep(y1a + l, y1b + l, current, before, s1.b0, s1.b1, s1.a1, s1.a2));
            cv::v_store(u1 + l, current);
        }
    }

    const float tail0 = (s0.c1 + s0.c2) / (1 + s0.a1 + s0.a2);
    const float tail1 = (s1.c1 + s1.c2) / (1 + s1.a1 + s1.a2);
    const float* last = data + std::size_t(n - 1) * width;
    for (std::size_t l = 0; l < width; ++l) {
        y0a[l] = y0b[l] = tail0 * last[l];
        y1a[l] = y1b[l] = tail1 * last[l];
        u1[l] = u2[l] = last[l];
    }
    // Backward: the sections see the two inputs after the centre; the input is replaced by
    // the result as the pass goes, so the inputs it still needs are kept in u1 and u2.
    for (int i = n - 1; i >= 0; --i) {
        float* x = data + std::size_t(i) * width;
        const float* before = forward + std::size_t(i) * width;
        for (std::size_t l = 0; l < width; l += 4) {
            const cv::v_float32x4 next = cv::v_load(u1 + l);
            const cv::v_float32x4 afterNext = cv::v_load(u2 + l);
            const cv::v_float32x4 current = cv::v_load(x + l);
            const cv::v_float32x4 sum =
                cv::v_load(before + l) +
                sectionStep(y0a + l, y0b + l, next, afterNext, s0.c1, s0.c2, s0.a1, s0.a2) +
                sectionStep(y1a + l, y1b + l, next, afterNext, s1.c1, s1.c2, s1.a1, s1.a2);
            cv::v_store(u2 + l, next);
            cv::v_store(u1 + l, current);
            cv::v_store(x + l, sum);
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

BlurResult::BlurResult(cv::Rect region, int factor, int channels)
    : region_(region), factor_(factor), channels_(channels) {
    CV_Assert(channels_ == 1 || channels_ == 4);
    // Colour at full resolution is the one large intermediate: half floats keep it at 8
    // bytes a pixel. A luma plane or a reduced grid is small enough for floats.
    const bool half = factor_ == 1 && channels_ == 4;
    const int type = half ? CV_16FC4 : CV_32FC(channels_);
    if (factor_ == 1) {
        level_.create(region_.height, region_.width, type);
    } else {
        level_.create((region_.height + factor_ - 1) / factor_ + 2,
                      (region_.width + factor_ - 1) / factor_ + 2, type);
    }
}

void BlurResult::loadRow(int row, int first, int n, float* out) const {
    const int k = channels_;
    if (level_.depth() == CV_16F) {
        cv::hal::cvt16f32f(level_.ptr<cv::float16_t>(row) + k * first, out, k * n);
    } else {
        std::memcpy(out, level_.ptr<float>(row) + k * first, sizeof(float) * std::size_t(k * n));
    }
}

void BlurResult::storeRow(int row, int first, int n, const float* in) const {
    const int k = channels_;
    if (level_.depth() == CV_16F) {
        cv::hal::cvt32f16f(in, level_.ptr<cv::float16_t>(row) + k * first, k * n);
    } else {
        std::memcpy(level_.ptr<float>(row) + k * first, in, sizeof(float) * std::size_t(k * n));
    }
}

void BlurResult::toChannels(const Pixel* pixels, int n, float* out) const {
    if (channels_ == 4) {
        std::memcpy(out, &pixels[0].r, sizeof(Pixel) * std::size_t(n));
        return;
    }
    for (int i = 0; i < n; ++i) out[i] = luma(pixels[i]);
}

void BlurResult::levelRowValues(int levelRow,
                                const std::function<void(int y, Pixel* out)>& evaluateRow,
                                float* out) const {
    const int width = region_.width;
    const int k = channels_;
    auto row = std::vector<Pixel>(std::size_t(width));
    if (factor_ == 1) {
        evaluateRow(region_.y + levelRow, row.data());
        toChannels(row.data(), width, out);
        return;
    }
    // Cell i averages the replicated image over [(i - 1) f, i f): one margin cell on each
    // side holds the edge pixels themselves, so the recursive filter, which continues a line
    // with its end values, sees the same extension as a full-resolution blur would.
    std::vector<float> values(std::size_t(width * k));
    std::fill(out, out + level_.cols * k, 0.0f);
    for (int j = 0; j < factor_; ++j) {
        evaluateRow(region_.y + std::clamp((levelRow - 1) * factor_ + j, 0, region_.height - 1),
                    row.data());
        toChannels(row.data(), width, values.data());
        for (int cell = 0; cell < level_.cols; ++cell) {
            float* sum = out + cell * k;
            for (int i = 0; i < factor_; ++i) {
                const int x = std::clamp((cell - 1) * factor_ + i, 0, width - 1);
                for (int c = 0; c < k; ++c) sum[c] += values[std::size_t(x * k + c)];
            }
        }
    }
    const float scale = 1.0f / float(factor_ * factor_);
    for (int i = 0; i < level_.cols * k; ++i) out[i] *= scale;
}

void BlurResult::fillLevelRows(int firstRow, int endRow, const LineGaussian& line,
                               const std::function<void(int y, Pixel* out)>& evaluateRow) {
    // Rows are blurred along their length while still in floats, before they are stored.
    // The filter runs on four lanes: a colour row fills them, luma rows go four at a time.
    const int k = channels_;
    const int group = 4 / k;
    const int columns = level_.cols;
    std::vector<float> values(std::size_t(columns * k));
    std::vector<float> lanes(std::size_t(columns) * 4);
    std::vector<float> scratch;
    for (int first = firstRow; first < endRow; first += group) {
        const int rows = std::min(group, endRow - first);
        std::fill(lanes.begin(), lanes.end(), 0.0f);
        for (int r = 0; r < rows; ++r) {
            levelRowValues(first + r, evaluateRow, values.data());
            for (int x = 0; x < columns; ++x) {
                for (int c = 0; c < k; ++c) {
                    lanes[std::size_t(4 * x + r * k + c)] = values[std::size_t(x * k + c)];
                }
            }
        }
        line.apply(lanes.data(), columns, 4, scratch);
        for (int r = 0; r < rows; ++r) {
            for (int x = 0; x < columns; ++x) {
                for (int c = 0; c < k; ++c) {
                    values[std::size_t(x * k + c)] = lanes[std::size_t(4 * x + r * k + c)];
                }
            }
            storeRow(first + r, 0, columns, values.data());
        }
    }
}

namespace {

// The filter works on four lanes at a time; spare lanes carry zeros.
int paddedLanes(int lanes) { return (lanes + 3) / 4 * 4; }

}  // namespace

void BlurResult::blurColumns(const LineGaussian& line, int firstColumn, int endColumn) const {
    const int columns = endColumn - firstColumn;
    const int lanes = paddedLanes(columns * channels_);
    std::vector<float> data(std::size_t(level_.rows) * std::size_t(lanes), 0.0f);
    std::vector<float> scratch;
    for (int row = 0; row < level_.rows; ++row) {
        loadRow(row, firstColumn, columns, data.data() + std::size_t(row * lanes));
    }
    line.apply(data.data(), level_.rows, lanes, scratch);
    for (int row = 0; row < level_.rows; ++row) {
        storeRow(row, firstColumn, columns, data.data() + std::size_t(row * lanes));
    }
}

void BlurResult::read(int y, int x, int n, Pixel* out) const {
    if (factor_ != 1) {
        readReduced(y, x, n, out);
        return;
    }
    const int row = std::clamp(y - region_.y, 0, region_.height - 1);
    if (channels_ == 1) {
        const float* values = level_.ptr<float>(row);
        for (int i = 0; i < n; ++i) {
            const float v = values[std::clamp(x + i - region_.x, 0, region_.width - 1)];
            out[i] = {v, v, v, 1};
        }
        return;
    }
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
    // Cell c is centred on full-resolution (c - 1) f + (f - 1) / 2: the margin cell comes
    // first.
    const float inverse = 1.0f / float(factor_);
    const auto cellPosition = [inverse](int fullResolution, int limit) {
        return std::clamp((float(fullResolution) + 0.5f) * inverse + 0.5f, 0.0f, float(limit - 1));
    };
    const float v = cellPosition(y - region_.y, level_.rows);
    const int top = std::min(int(v), std::max(level_.rows - 2, 0));
    const float fy = v - float(top);
    const cv::v_float32x4 ty = cv::v_setall_f32(fy);
    const float* upper = level_.ptr<float>(top);
    const float* lower = level_.ptr<float>(std::min(top + 1, level_.rows - 1));
    const auto column = [&](int cell) {
        if (channels_ == 1) {
            const float a = upper[cell];
            const float v = a + (lower[cell] - a) * fy;
            return cv::v_float32x4(v, v, v, 1);
        }
        const cv::v_float32x4 a = cv::v_load(upper + 4 * cell);
        return a + (cv::v_load(lower + 4 * cell) - a) * ty;
    };
    int cached = -1;
    cv::v_float32x4 left = cv::v_setzero_f32();
    cv::v_float32x4 right = left;
    for (int i = 0; i < n; ++i) {
        const float u = cellPosition(x + i - region_.x, level_.cols);
        const int cell = std::min(int(u), std::max(level_.cols - 2, 0));
        if (cell != cached) {
            left = column(cell);
            right = column(std::min(cell + 1, level_.cols - 1));
            cached = cell;
        }
        cv::v_store(&out[i].r, left + (right - left) * cv::v_setall_f32(u - float(cell)));
    }
}

}  // namespace tintwell::platform::filter
