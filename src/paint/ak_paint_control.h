#pragma once

#include "platform/color.h"
#include "platform/image.h"

namespace tintwell::paint {

class StrokeCanvas;

using platform::Color;
using platform::Image;

// The user's brush settings. Every change is pushed into the on-screen canvas, the width
// converted into the canvas's stamp size and spacing.
class AKPaintControl {
  public:
    // Stamp size per unit of lineWidth, and spacing per unit of stamp size.
    static constexpr double kPointSizePerLineWidth = 1.62;
    static constexpr double kSpacingPerPointSize = 0.1;

    AKPaintControl();
    // Attaches the canvas, then loads the defaults into it.
    explicit AKPaintControl(StrokeCanvas* paintView);

    // eraser NO, clear colour, alpha 0.5, hardness 0.5, lineWidth 50, through the setters.
    void loadDefaults();

    void setPaintView(StrokeCanvas* paintView) { paintView_ = paintView; }
    StrokeCanvas* paintView() const { return paintView_; }

    void setEraser(bool eraser);
    void setAlpha(float alpha);
    void setColor(Color color);
    void setHardness(float hardness);
    void setLineWidth(float lineWidth);

    bool eraser() const { return eraser_; }
    float alpha() const { return alpha_; }
    Color color() const { return color_; }
    float hardness() const { return hardness_; }
    float lineWidth() const { return lineWidth_; }

    // The tip for the current settings, read from disk on every call.
    Image brushImage() const;

    // The tip numbered round(hardness x 100) from the Brushes resource folder, else
    // "Brush_hardness_100", else an empty image. Eraser, alpha and colour do not change the
    // tip: the canvas applies them when it stamps.
    static Image brushImageWithHardness(float hardness, bool eraser, float alpha, Color color);
    // The tip number a hardness selects.
    static int brushTipNumber(float hardness);

  private:
    StrokeCanvas* paintView_ = nullptr;
    float lineWidth_ = 0;
    Color color_;
    float alpha_ = 0;
    float hardness_ = 0;
    bool eraser_ = false;
};

}  // namespace tintwell::paint
