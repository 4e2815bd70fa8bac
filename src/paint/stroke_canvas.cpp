/*
 * Turns a brush state and a session of percent-base steps into tip stamps on a software GL
 * context, then flattens that context's pixels onto white for snapshots. A replay walks a step
 * list and, for each step whose two ends lie in the frame, adopts its brush state, binds the
 * eraser or colour blend, rebinds the tip only when needed and queues one stamp per
 * brushPixelStep_ along the segment. The queued stamps land when finish is called on the GL
 * context. Tip images are cached per tip number in tipsRead_. The texture is rebuilt only when
 * brush_ stops being the image textureSource_ holds.
 */
#include "paint/stroke_canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "filters/geometry.h"
#include "paint/ak_paint_control.h"

namespace tintwell::paint {

using platform::softgl::BlendFactor;
using platform::softgl::Rgba;

namespace {

// The smallest capacity of vertexBuffer_, counted in points of two floats each.
constexpr std::size_t kInitialVertexCapacity = 64;
// Far beyond any real segment (a million stamps); keeps a near-zero spacing from asking for
// gigabytes of vertices.
constexpr float kMaxStampsPerSegment = float(1 << 20);

// Each component is converted to float as it is, with no rescaling.
Rgba toRgba(platform::Color color) {
    return {float(color.red), float(color.green), float(color.blue), float(color.alpha)};
}

// GL uploads the tip as premultiplied bytes, the way a premultiplied bitmap context draws it.
std::shared_ptr<const platform::softgl::Texture> premultipliedTexture(const Image& brush) {
    const cv::Mat& pixels = brush.pixels();
    // Four bytes per pixel, RGBA in row order. The source is read as cv::Vec4b, so the tip must be
    // an 8-bit four-channel image.
    std::vector<std::uint8_t> bytes(std::size_t(pixels.rows) * pixels.cols * 4);
    std::uint8_t* out = bytes.data();
    for (int y = 0; y < pixels.rows; ++y) {
        const cv::Vec4b* row = pixels.ptr<cv::Vec4b>(y);
        for (int x = 0; x < pixels.cols; ++x, out += 4) {
            const int alpha = row[x][3];
            // Rounded scaling by alpha/255: a channel of 200 at alpha 128 gives (200*128+127)/255
            // = 100.
            for (int c = 0; c < 3; ++c) out[c] = std::uint8_t((row[x][c] * alpha + 127) / 255);
            out[3] = std::uint8_t(alpha);
        }
    }
    return std::make_shared<platform::softgl::Texture>(pixels.cols, pixels.rows, bytes.data());
}

}  // namespace

// A new canvas therefore starts with an empty session and the premultiplied blend before its first
// stroke.
StrokeCanvas::StrokeCanvas() { prepareOpenGL(); }

void StrokeCanvas::prepareOpenGL() {
    paintSession_ = AKPaintSession();
    // One / OneMinusSrcAlpha composites a premultiplied source over the destination. Stamping
    // later replaces it with the eraser or brush blend.
    gl_.setBlendFunc(BlendFactor::One, BlendFactor::OneMinusSrcAlpha);
    gl_.setClearColor({0, 0, 0, 0});
}

int StrokeCanvas::pixelExtent(double points) {
    // The negated test also catches NaN, because NaN compares false with everything: both 0.5 and
    // NaN give 0.
    if (!(points >= 1)) return 0;
    // Truncates and saturates at INT_MAX so the cast cannot overflow: 640.9 gives 640.
    return points < double(std::numeric_limits<int>::max()) ? int(points)
                                                            : std::numeric_limits<int>::max();
}

void StrokeCanvas::setFrameSize(Size size) {
    frameSize_ = size;
    // The drawable is sized before the projection is rebuilt from frameSize_.
    sizeDrawable(size);
    updateMatrices();
}

void StrokeCanvas::sizeDrawable(Size frame) {
    gl_.setDrawableSize(pixelExtent(frame.width), pixelExtent(frame.height));
}

AKPaintStepRef StrokeCanvas::paintStepFromPoint(Point start, Point end) const {
    return std::make_shared<AKPaintStep>(brushColor_, start, end, pointSize_, hardness_, eraser_,
                                         pointAlpha_, brushPixelStep_);
}

void StrokeCanvas::addSessionStep(AKPaintStepRef step) { paintSession_.addStep(std::move(step)); }

// The projection uses the frame's size in points, which is the unit queueLineFromPoint emits
// coordinates in.
void StrokeCanvas::updateMatrices() { gl_.setProjection(frameSize_.width, frameSize_.height); }

void StrokeCanvas::bindBrush() {
    // isSameImage compares against the image the current texture came from, so the same tip reuses
    // its texture. An empty tip binds nullptr.
    if (!brush_.isSameImage(textureSource_)) {
        brushTexture_ = brush_.empty() ? nullptr : premultipliedTexture(brush_);
        textureSource_ = brush_;
    }
    gl_.bindTexture(brushTexture_);
    // The point size is rebound too, so every bind leaves the texture and the stamp size in step.
    bindPointSize();
}

void StrokeCanvas::bindPointSize() { gl_.setPointSize(stampPixelSize(pointSize_)); }

void StrokeCanvas::bindBrushColor() {
    gl_.setColor(toRgba(brushColor_));
    // The colour is set first, and each subclass chooses its blend through setBrushBlendFunc.
    setBrushBlendFunc();
}

void StrokeCanvas::bindEraser() {
    // Each destination pixel becomes dest * (1 - source alpha), and the black source adds nothing:
    // at stamp alpha 0.25 a pixel keeps 75% of itself.
    gl_.setBlendFunc(BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha);
    gl_.setColor({0, 0, 0, 1});
}

void StrokeCanvas::setBrushBlendFunc() {
    // SrcAlpha / One adds the colour weighted by alpha to what is already there, so overlapping
    // stamps build up.
    gl_.setBlendFunc(BlendFactor::SrcAlpha, BlendFactor::One);
}

float StrokeCanvas::pointListStepSize(const AKPaintStep& step) const { return step.pointSize; }

void StrokeCanvas::renderLineFromPoint(Point start, Point end) {
    queueLineFromPoint(start, end);
    // Without this finish the stamps that queueLineFromPoint queued would stay pending.
    gl_.finish();
}

void StrokeCanvas::queueLineFromPoint(Point start, Point end) {
    // GL space has y upward.
    const double height = frameSize_.height;
    const double x0 = start.x;
    // With a height of 600, a point at y 100 becomes GL y 500.
    const double y0 = height - start.y;
    const double dx = end.x - start.x;
    const double dy = (height - end.y) - y0;
    const float length = std::sqrt(float(dx * dx + dy * dy));
    // One stamp for each brushPixelStep_ of length, rounded up: a 10-point segment at step 3 gives
    // ceil(3.33) = 4 stamps.
    const float stamps = std::ceil(length / brushPixelStep_);
    // A spacing that is not positive would divide by zero: such a segment stamps once.
    const int n = std::isfinite(stamps) ? int(std::clamp(stamps, 1.0f, kMaxStampsPerSegment)) : 1;
    // The count starts from max(current points, 64) and doubles until n fits: for n = 100 on an
    // empty buffer, 64 becomes 128, which is 256 floats.
    std::size_t capacity = std::max(vertexBuffer_.size() / 2, kInitialVertexCapacity);
    while (capacity < std::size_t(n)) capacity *= 2;
    if (vertexBuffer_.size() < capacity * 2) vertexBuffer_.resize(capacity * 2);
    // The end point is not stamped: the next segment starts there.
    for (int i = 0; i < n; ++i) {
        // t runs 0, 1/n, ..., (n-1)/n: with n = 4, the stamps sit at 0, 25, 50 and 75 percent of
        // the segment.
        const double t = float(i) / float(n);
        vertexBuffer_[2 * i] = float(x0 + dx * t);
        vertexBuffer_[2 * i + 1] = float(y0 + dy * t);
    }
    // Only the first n points are queued. Whatever remains from a longer earlier segment is
    // ignored.
    gl_.queuePoints(vertexBuffer_.data(), n);
}

bool StrokeCanvas::containsPoint(Point point) const {
    // The test is half-open: an x equal to the width is outside.
    return point.x >= 0 && point.y >= 0 && point.x < frameSize_.width &&
           point.y < frameSize_.height;
}

// A step that leaves the frame at either end is skipped whole, not clipped.
bool StrokeCanvas::stepInFrame(const AKPaintStep& step) const {
    return containsPoint(filters::convertedPointToFrameBase(step.start, frameSize_)) &&
           containsPoint(filters::convertedPointToFrameBase(step.end, frameSize_));
}

Image StrokeCanvas::tipImage(float hardness, bool eraser, float alpha, platform::Color color) {
    const int number = AKPaintControl::brushTipNumber(hardness);
    // The cache key is the tip number alone. A hit returns the image made with the eraser, alpha
    // and colour of the first call for that number.
    if (const auto known = tipsRead_.find(number); known != tipsRead_.end()) return known->second;
    Image tip = AKPaintControl::brushImageWithHardness(hardness, eraser, alpha, color);
    // A missing tip is asked for again next time, in case it appears.
    if (!tip.empty()) tipsRead_.emplace(number, tip);
    return tip;
}

void StrokeCanvas::loadTipForOwnHardness() {
    // Loads the tip with alpha 1, whatever pointAlpha_ holds.
    brush_ = tipImage(hardness_, eraser_, 1.0f, brushColor_);
}

bool StrokeCanvas::adoptBrushState(const AKPaintStep& step) {
    bool tipChanged = false;
    // The tip is reloaded only when hardness or alpha differ. A change of colour or eraser alone
    // keeps brush_.
    if (hardness_ != step.hardness || pointAlpha_ != step.alpha) {
        brush_ = tipImage(step.hardness, step.eraser, step.alpha, step.color);
        hardness_ = step.hardness;
        pointAlpha_ = step.alpha;
        tipChanged = true;
    }
    brushColor_ = step.color;
    eraser_ = step.eraser;
    pointSize_ = step.pointSize;
    brushPixelStep_ = step.brushPixelStep;
    return tipChanged;
}

void StrokeCanvas::stampStep(const AKPaintStep& step, bool bindTip, bool pointListSize) {
    // Steps hold percent-base points, and these become canvas points before stamping.
    const Point start = filters::convertedPointToFrameBase(step.start, frameSize_);
    const Point end = filters::convertedPointToFrameBase(step.end, frameSize_);
    if (step.eraser) {
        bindEraser();
    } else {
        bindBrushColor();
    }
    // The size from pointListStepSize replaces pointSize_ before binding, so later stamps keep it.
    if (pointListSize) pointSize_ = pointListStepSize(step);
    bindPointSize();
    // When bindTip is false, whatever texture is already bound stays in use.
    if (bindTip) bindBrush();
    queueLineFromPoint(start, end);
}

void StrokeCanvas::drawRect() {
    updateMatrices();
    const PaintStepList& steps = *paintSession_.steps();
    // An empty session clears to transparent and still loads the tip for the canvas's own hardness
    // before stopping.
    if (steps.empty()) clearTo({0, 0, 0, 0});
    loadTipForOwnHardness();
    if (steps.empty()) return;
    const AKPaintStep& step = *steps.back();
    if (!stepInFrame(step)) return;
    adoptBrushState(step);
    // The tip is bound on every call. pointListSize false keeps the pointSize_ that
    // adoptBrushState set.
    stampStep(step, true, false);
    gl_.finish();
}

// Its stamps use colour (0, 0, 0, 0) with GL_ZERO / GL_ONE_MINUS_SRC_ALPHA and so never
// change a pixel: only the brush state of the walk is left, which is what is computed here.
// The tip is loaded once at the end instead of at every change on the way.
void StrokeCanvas::removeAllPixelsDrawed() {
    updateMatrices();
    const PaintStepList& steps = *paintSession_.steps();
    if (steps.empty()) clearTo({0, 0, 0, 0});
    loadTipForOwnHardness();
    bool tipChanged = false;
    for (const AKPaintStepRef& step : steps) {
        if (!stepInFrame(*step)) continue;
        // Each step is compared with the state left by the previous in-frame step, starting from
        // the canvas's own state. Once set, the flag stays true.
        if (hardness_ != step->hardness || pointAlpha_ != step->alpha) tipChanged = true;
        hardness_ = step->hardness;
        pointAlpha_ = step->alpha;
        brushColor_ = step->color;
        eraser_ = step->eraser;
        pointSize_ = step->pointSize;
        brushPixelStep_ = step->brushPixelStep;
    }
    if (tipChanged) {
        brush_ = tipImage(hardness_, eraser_, pointAlpha_, brushColor_);
    }
    gl_.setBlendFunc(BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha);
    gl_.setColor({0, 0, 0, 0});
    // The point size is rebound for the adopted pointSize_, but no tip is bound.
    bindPointSize();
}

void StrokeCanvas::clearDrawing() {
    // Dropping the texture and its source forces the next bindBrush to build a texture even for
    // the same tip.
    brushTexture_ = nullptr;
    textureSource_ = {};
    gl_.bindTexture(nullptr);
    // The old session is walked before it is replaced, so its last in-frame brush state stays on
    // the canvas.
    removeAllPixelsDrawed();
    paintSession_.setSteps(std::make_shared<PaintStepList>());
    paintSession_.clear();
    clearTo({0, 0, 0, 0});
}

void StrokeCanvas::clearOnlyDrawedColor() { gl_.clear(); }

void StrokeCanvas::clearTo(Rgba color) {
    // The clear colour persists on the context, so clearOnlyDrawedColor reuses it afterwards.
    gl_.setClearColor(color);
    gl_.clear();
}

void StrokeCanvas::restoreDrawedPoints(const PaintStepListRef& points, bool isBlack) {
    removeAllPixelsDrawed();
    // isBlack clears to transparent and otherwise to opaque white. The list is then replayed from
    // index 0.
    clearTo(isBlack ? Rgba{0, 0, 0, 0} : Rgba{1, 1, 1, 1});
    continueDrawedPoints(points, 0);
}

void StrokeCanvas::continueDrawedPoints(const PaintStepListRef& points, std::size_t firstIndex,
                                        std::size_t endIndex) {
    queueDrawedPoints(points, firstIndex, endIndex);
    gl_.finish();
}

void StrokeCanvas::queueDrawedPoints(const PaintStepListRef& points, std::size_t firstIndex,
                                     std::size_t endIndex) {
    // An empty list is installed first, so a null or empty points leaves an empty session rather
    // than the previous list.
    paintSession_.setSteps(std::make_shared<PaintStepList>());
    if (points && !points->empty()) paintSession_.setSteps(points);
    if (points) replayPointList(*points, firstIndex, endIndex);
}

void StrokeCanvas::replayPointList(const PaintStepList& points, std::size_t firstIndex,
                                   std::size_t endIndex) {
    bool stampedOnce = false;
    // endIndex is clamped to the list size, so SIZE_MAX means "to the end". A firstIndex past the
    // end stamps nothing.
    for (std::size_t i = firstIndex; i < std::min(endIndex, points.size()); ++i) {
        const AKPaintStep& step = *points[i];
        if (!stepInFrame(step)) continue;
        const bool tipChanged = adoptBrushState(step);
        // The tip is bound for the first step stamped and afterwards only when hardness or alpha
        // change, so a run of same-tip steps shares one bind.
        stampStep(step, !stampedOnce || tipChanged, true);
        stampedOnce = true;
    }
}

Image StrokeCanvas::snapshotWithWhiteBg() const { return snapshotWithWhiteBg(Image(), {}); }

Image StrokeCanvas::snapshotWithWhiteBg(const Image& previous,
                                        const std::vector<int>& changedTiles) const {
    const int width = pixelExtent(frameSize_.width);
    const int height = pixelExtent(frameSize_.height);
    // A zero-sized frame, or a drawable whose pixel size differs from the frame, gives an empty
    // image.
    if (width <= 0 || height <= 0 || gl_.width() != width || gl_.height() != height) return {};
    // A previous snapshot of another size is ignored, and every tile is flattened into a new
    // image.
    if (previous.pixelWidth() != width || previous.pixelHeight() != height) {
        std::vector<int> allTiles(std::size_t(gl_.tileCount()));
        std::iota(allTiles.begin(), allTiles.end(), 0);
        cv::Mat flattened(height, width, CV_8UC4);
        flattenOntoWhite(flattened, allTiles);
        return Image(flattened);
    }
    // With no changed tiles, previous is returned as it is.
    if (changedTiles.empty()) return previous;
    // previous is cloned so it keeps its own pixels, and only the listed tiles are overwritten.
    cv::Mat flattened = previous.pixels().clone();
    flattenOntoWhite(flattened, changedTiles);
    return Image(flattened);
}

cv::Rect StrokeCanvas::snapshotRect(const std::vector<int>& tiles) const {
    cv::Rect bounds;
    for (const int tile : tiles) {
        const platform::softgl::PixelRect rect = gl_.tileRect(tile);
        // GL rows run bottom-up.
        bounds |= cv::Rect(rect.x0, gl_.height() - rect.y1, rect.x1 - rect.x0, rect.y1 - rect.y0);
    }
    return bounds;
}

// Each tile writes pixels of its own: many are flattened on both cores.
void StrokeCanvas::flattenOntoWhite(cv::Mat& target, const std::vector<int>& tiles) const {
    // Fewer than 64 tiles are flattened on the calling thread.
    constexpr int kParallelTiles = 64;
    const auto flattenRange = [&](const cv::Range& range) {
        for (int i = range.start; i < range.end; ++i) {
            flattenOntoWhite(target, gl_.tileRect(tiles[std::size_t(i)]));
        }
    };
    const cv::Range all(0, int(tiles.size()));
    if (all.size() >= kParallelTiles) {
        cv::parallel_for_(all, flattenRange);
    } else {
        flattenRange(all);
    }
}

void StrokeCanvas::flattenOntoWhite(cv::Mat& target, platform::softgl::PixelRect rect) const {
    const int width = gl_.width();
    const int height = gl_.height();
    for (int glRow = rect.y0; glRow < rect.y1; ++glRow) {
        // GL rows run bottom-up.
        const Rgba* source = gl_.pixels().data() + std::size_t(glRow) * width;
        // GL row r lands on image row height-1-r: with a height of 600, GL row 0 becomes image row
        // 599.
        cv::Vec4b* row = target.ptr<cv::Vec4b>(height - 1 - glRow);
        for (int x = rect.x0; x < rect.x1; ++x) {
            const Rgba& p = source[x];
            // Values are taken as premultiplied, so white adds 1 - alpha to each channel: r 0.3 at
            // alpha 0.5 gives (0.3 + 0.5) * 255 = 204. Alpha is always 255.
            const float white = 1.0f - p.a;
            row[x] = {cv::saturate_cast<std::uint8_t>((p.r + white) * 255.0f),
                      cv::saturate_cast<std::uint8_t>((p.g + white) * 255.0f),
                      cv::saturate_cast<std::uint8_t>((p.b + white) * 255.0f), 255};
        }
    }
}

}  // namespace tintwell::paint
