#pragma once

#include <QGradientStops>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace tintwell::ui {

// How the adjustment sliders draw: a thin rounded track filled with a gradient chosen by the
// slider's tag, and a small round white knob with an accent rim.
class GradientSliderCell {
  public:
    static constexpr double kTrackInset = 4;  // on each side: the track is 8 points shorter
    static constexpr double kTrackHeight = 2.5;
    static constexpr double kTrackRadius = 1.5;
    static constexpr double kKnobSize = 11;

    // The track's colours for a tag (see the table in the source); a single colour comes as
    // two equal stops.
    static QGradientStops trackStopsForTag(int tag);

    // The track across bounds, centred vertically.
    static void drawBarInside(QPainter& painter, const QRectF& bounds, int tag);
    static void drawKnob(QPainter& painter, const QRectF& knobRect);

    // The knob of a slider of that size at fraction 0 (minimum) to 1 (maximum) of its travel;
    // the knob stays inside the bounds.
    static QRectF knobRect(const QSizeF& size, double fraction);
    // The fraction of the travel at which a knob centred at x sits, clamped to 0..1.
    static double fractionAt(const QSizeF& size, double x);
};

}  // namespace tintwell::ui
