/*
 * Builds the colour stops of each slider track from its tag and draws the track and the knob. It
 * also converts between a knob's fraction of travel and either its rectangle or a pointer x. Track
 * colours come from a switch over tags 0 to 13 with a dark default, built from small helpers for
 * grey levels, single colours, evenly spaced stops, channel ramps and two-sided ranges. knobRect
 * and fractionAt share the same travel, the width less one knob, so they invert each other.
 */
#include "ui/controls/gradient_slider_cell.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <vector>

namespace tintwell::ui {

namespace {

QColor grey(int level, double alpha = 1) {
    // Level 0 to 255 on all three channels, with an optional alpha from 0 to 1.
    return QColor::fromRgbF(level / 255.0, level / 255.0, level / 255.0, alpha);
}

// Two equal stops fill the whole track with one colour.
QGradientStops single(const QColor& colour) { return {{0, colour}, {1, colour}}; }

// Evenly spaced stops from colours in order.
QGradientStops spread(const std::vector<QColor>& colours) {
    QGradientStops stops;
    // Three colours give stops at 0, 0.5 and 1.
    const double last = double(colours.size() - 1);
    for (std::size_t i = 0; i < colours.size(); ++i) stops.append({double(i) / last, colours[i]});
    return stops;
}

// 0 to 250 in steps of 10 on the channels the mask selects (red, green, blue).
QGradientStops ramp(bool red, bool green, bool blue) {
    std::vector<QColor> colours;
    // Twenty-six levels, 0 to 250, give stops 0.04 apart.
    for (int level = 0; level <= 250; level += 10) {
        colours.push_back(QColor(red ? level : 0, green ? level : 0, blue ? level : 0));
    }
    return spread(colours);
}

// The halves of a two-sided slider meet in a neutral band around the middle.
QGradientStops twoSided(const QColor& from, const QColor& to) {
    // One colour fades to grey 45 by 0.47, stays flat to 0.53, then fades to the other colour.
    return {{0, from}, {0.47, grey(45)}, {0.53, grey(45)}, {1, to}};
}

}  // namespace

QGradientStops GradientSliderCell::trackStopsForTag(int tag) {
    const QColor orange = QColor::fromRgbF(1, 0.5, 0);
    const QColor purple = QColor::fromRgbF(0.5, 0, 0.5);
    switch (tag) {
        case 0:
            return {{0, grey(60)}, {1, grey(200)}};
        case 1:
            return twoSided(orange, Qt::blue);
        case 2:
            return twoSided(purple, Qt::green);
        case 3:
            // Before the first stop at 0.1 the track keeps that stop's colour, as the gradient's
            // default pad spread does.
            return {{0.1, QColor::fromRgbF(0, 0, 0, 0.5)},
                    {0.33, QColor::fromRgbF(0, 1, 0, 0.5)},
                    {0.57, QColor::fromRgbF(1, 1, 0, 0.5)},
                    {0.8, QColor::fromRgbF(0, 0, 1, 0.5)},
                    {1, Qt::red}};
        case 4:
            return {{0, Qt::white},
                    {0.3, QColor::fromRgbF(0, 0, 0, 0.2)},
                    {0.5, QColor::fromRgbF(0, 0, 0, 0.5)},
                    {0.7, QColor::fromRgbF(0, 0, 0, 0.7)},
                    {1, Qt::black}};
        case 5:
            return {{0, Qt::black}, {1, Qt::red}};
        case 6: {
            std::vector<QColor> hues;
            // Seventy-two hues from 0 to 355 degrees in steps of 5; the last stop stays just short
            // of red again.
            for (int hue = 0; hue <= 355; hue += 5)
                hues.push_back(QColor::fromHsvF(hue / 360.0, 1, 1));
            return spread(hues);
        }
        case 7:
            return single(QColor::fromRgbF(50 / 255.0, 49 / 255.0, 48 / 255.0, 0.99));
        case 8:
            return ramp(true, false, false);
        case 9:
            return ramp(false, true, false);
        case 10:
            return ramp(false, false, true);
        case 11:
            return ramp(true, true, false);
        case 12:
            return ramp(false, true, true);
        case 13:
            return ramp(true, false, true);
        default:
            return single(QColor(14, 23, 47));
    }
}

void GradientSliderCell::drawBarInside(QPainter& painter, const QRectF& bounds, int tag) {
    // Bounds of 200 by 20 give a track from x 4 to 196 and from y 8.75 to 11.25.
    const QRectF track(bounds.left() + kTrackInset, bounds.center().y() - kTrackHeight / 2,
                       bounds.width() - 2 * kTrackInset, kTrackHeight);
    QLinearGradient gradient(track.topLeft(), track.topRight());
    gradient.setStops(trackStopsForTag(tag));
    QPainterPath path;
    path.addRoundedRect(track, kTrackRadius, kTrackRadius);
    // Saving and restoring keeps the antialiasing hint from staying on in the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, gradient);
    painter.restore();
}

void GradientSliderCell::drawKnob(QPainter& painter, const QRectF& knobRect) {
    // Top to bottom: white fading to grey 222.
    QLinearGradient fill(knobRect.topLeft(), knobRect.bottomLeft());
    fill.setColorAt(0, Qt::white);
    fill.setColorAt(1, grey(222));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(fill);
    painter.setPen(QPen(QColor(97, 195, 167), 1));
    // The rim is stroked on the circle's edge: inset by half its width to stay inside.
    painter.drawEllipse(knobRect.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

QRectF GradientSliderCell::knobRect(const QSizeF& size, double fraction) {
    const double travel = size.width() - kKnobSize;
    // A width of 111 leaves a travel of 100; fraction 0.5 puts the knob's left at 50 and its
    // centre at 55.5.
    const double left = travel * std::clamp(fraction, 0.0, 1.0);
    return {left, (size.height() - kKnobSize) / 2, kKnobSize, kKnobSize};
}

double GradientSliderCell::fractionAt(const QSizeF& size, double x) {
    const double travel = size.width() - kKnobSize;
    // A slider no wider than the knob has no travel, so every point maps to 0.
    if (travel <= 0) return 0;
    // Subtracting half a knob makes x the knob's centre: with width 111, x 55.5 gives 0.5, the
    // inverse of knobRect.
    return std::clamp((x - kKnobSize / 2) / travel, 0.0, 1.0);
}

}  // namespace tintwell::ui
