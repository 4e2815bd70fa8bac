#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "paint/ak_paint_session.h"
#include "platform/image.h"
#include "platform/softgl/context.h"

namespace tintwell::paint {

using platform::Image;
using platform::Size;

// The stroke canvas both AKPaintView (on screen) and AKPaintViewForHiddenDrawing (mask
// rendering) are made of: a software GL drawable of the frame's size in pixels (the on-screen
// canvas may keep a smaller one), the brush state, the session of steps it replays and the
// stamping of segments with the tip texture.
// Used on its own, it is the on-screen canvas without a widget (stroke replay in the CLI).
class StrokeCanvas {
  public:
    StrokeCanvas();
    virtual ~StrokeCanvas() = default;
    StrokeCanvas(const StrokeCanvas&) = delete;
    StrokeCanvas& operator=(const StrokeCanvas&) = delete;

    // A new empty session and the initial GL state.
    void prepareOpenGL();

    // Pixels across a length in points: truncated, 0 for lengths below one point or NaN.
    static int pixelExtent(double points);

    // The frame's size in points; the drawable has as many pixels. A new pixel size starts
    // transparent.
    void setFrameSize(Size size);
    Size frameSize() const { return frameSize_; }

    // Brush state. Setting a tip does not rebuild the texture; the next stamping does.
    void setBrush(Image brush) { brush_ = std::move(brush); }
    const Image& brush() const { return brush_; }
    void setBrushColor(platform::Color color) { brushColor_ = color; }
    platform::Color brushColor() const { return brushColor_; }
    void setPointSize(float size) { pointSize_ = size; }
    float pointSize() const { return pointSize_; }
    void setBrushPixelStep(float step) { brushPixelStep_ = step; }
    float brushPixelStep() const { return brushPixelStep_; }
    void setHardness(float hardness) { hardness_ = hardness; }
    float hardness() const { return hardness_; }
    void setEraser(bool eraser) { eraser_ = eraser; }
    bool eraser() const { return eraser_; }
    void setPointAlpha(float alpha) { pointAlpha_ = alpha; }
    float pointAlpha() const { return pointAlpha_; }
    const std::shared_ptr<const platform::softgl::Texture>& brushTexture() const {
        return brushTexture_;
    }

    AKPaintSession& paintSession() { return paintSession_; }
    const AKPaintSession& paintSession() const { return paintSession_; }

    // A step from start to end (percent-base) with the current brush state.
    AKPaintStepRef paintStepFromPoint(Point start, Point end) const;
    // Appends a step that pointer input recorded to the session; the on-screen canvas also
    // draws it then, once.
    virtual void addSessionStep(AKPaintStepRef step);

    void updateMatrices();
    void bindBrush();
    void bindPointSize();
    void bindBrushColor();
    void bindEraser();

    // Stamps one segment given in canvas points, y downward.
    void renderLineFromPoint(Point start, Point end);

    // Stamps the newest step of the session on top of the pixels already there.
    void drawRect();
    // Walks the session without changing a pixel, leaving the brush state of its last step
    // inside the frame.
    void removeAllPixelsDrawed();
    // Transparent pixels, no texture, an empty session.
    virtual void clearDrawing();
    // Clears the pixels only, with the clear colour last set.
    void clearOnlyDrawedColor();
    // Renders a whole point list from scratch; a non-empty list becomes the session's list
    // itself.
    void restoreDrawedPoints(const PaintStepListRef& points, bool isBlack);
    // Stamps points[firstIndex, endIndex) on top of the current pixels and adopts the list like
    // restoreDrawedPoints: pixels already holding points[0..firstIndex) end up exactly as a
    // full restore would leave them.
    void continueDrawedPoints(const PaintStepListRef& points, std::size_t firstIndex,
                              std::size_t endIndex = SIZE_MAX);
    // The same, its stamps queued on the GL context until its next finish.
    void queueDrawedPoints(const PaintStepListRef& points, std::size_t firstIndex,
                           std::size_t endIndex);
    // The pixels flattened onto opaque white by coverage, rows top first.
    Image snapshotWithWhiteBg() const;
    // The same, made from an earlier snapshot of this canvas by flattening only the tiles of
    // the GL context listed in changedTiles; the full snapshot when previous does not fit.
    Image snapshotWithWhiteBg(const Image& previous, const std::vector<int>& changedTiles) const;
    // The pixel rectangle of the snapshot (rows top first) holding the tiles of the GL context
    // listed; empty for none.
    cv::Rect snapshotRect(const std::vector<int>& tiles) const;

    platform::softgl::Context& glContext() { return gl_; }
    const platform::softgl::Context& glContext() const { return gl_; }

  protected:
    // Gives the drawable the frame's pixel size; a canvas that only records has none.
    virtual void sizeDrawable(Size frame);
    // The blend of painting stamps: the on-screen canvas adds, the hidden one composites.
    virtual void setBrushBlendFunc();
    // The stamp diameter of a replayed point-list step.
    virtual float pointListStepSize(const AKPaintStep& step) const;
    // A stamp diameter in points as drawable pixels: a canvas whose drawable is smaller than
    // its frame shrinks its stamps alike, so strokes keep their size relative to the frame.
    virtual float stampPixelSize(float pointSize) const { return pointSize; }

  private:
    bool containsPoint(Point point) const;
    bool stepInFrame(const AKPaintStep& step) const;
    // The tip for a hardness, read from disk once per canvas: replays switch tips at every
    // stroke of another hardness.
    Image tipImage(float hardness, bool eraser, float alpha, platform::Color color);
    void loadTipForOwnHardness();
    // Adopts the step's brush state, changing only what differs; answers true when the tip
    // changed.
    bool adoptBrushState(const AKPaintStep& step);
    // renderLineFromPoint, queued for the next finish of the GL context.
    void queueLineFromPoint(Point start, Point end);
    // Binds and queues the stamps of one step of a point list (points in percent-base).
    void stampStep(const AKPaintStep& step, bool bindTip, bool pointListSize);
    void replayPointList(const PaintStepList& points, std::size_t firstIndex, std::size_t endIndex);
    void clearTo(platform::softgl::Rgba color);
    // The pixels of the GL context's tiles listed, flattened onto opaque white into target.
    void flattenOntoWhite(cv::Mat& target, const std::vector<int>& tiles) const;
    void flattenOntoWhite(cv::Mat& target, platform::softgl::PixelRect rect) const;

    AKPaintSession paintSession_;
    Size frameSize_;
    Image brush_;
    platform::Color brushColor_;
    float pointSize_ = 0;
    float brushPixelStep_ = 0;
    float hardness_ = 0;
    bool eraser_ = false;
    float pointAlpha_ = 0;
    std::shared_ptr<const platform::softgl::Texture> brushTexture_;
    // The tip brushTexture_ was made from: binding the same tip again reuses the texture.
    Image textureSource_;
    std::map<int, Image> tipsRead_;
    platform::softgl::Context gl_;
    // Reused between segments and grown by doubling, so stamping stops allocating once it
    // is large enough.
    std::vector<float> vertexBuffer_;
};

}  // namespace tintwell::paint
