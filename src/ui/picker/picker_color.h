#pragma once

#include <QColor>

#include "platform/color.h"

namespace tintwell::ui {

// The picker keeps colours as the editor's RGBA doubles, so that a palette entry reaches the
// brush exactly; QColor (16 bits a channel) only draws them.
inline QColor toQColor(const platform::Color& colour) {
    return QColor::fromRgbF(float(colour.red), float(colour.green), float(colour.blue),
                            float(colour.alpha));
}

// In sRGB, as the colour panel and the pictures deliver it.
inline platform::Color fromQColor(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return {rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF()};
}

}  // namespace tintwell::ui
