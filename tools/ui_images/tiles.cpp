// The effect buttons: fixed-size tiles (72 x 54) that show the scene with the preset's look.
// The picture is inset on a clear margin: the screen marks the chosen preset by the button's
// background colour, which shows there as a ring. The pressed (disabled) tiles are dimmed;
// one translucent hover overlay serves all four.
#include "families.h"
#include "glyphs.h"
#include "tone.h"

namespace tintwell::tools {

namespace {

constexpr int kWidth = 72, kHeight = 54, kRadius = 6;
const QRectF kPicture(3, 3, kWidth - 6, kHeight - 6);

QPainterPath pictureShape() {
    QPainterPath shape;
    shape.addRoundedRect(kPicture, kRadius - 2, kRadius - 2);
    return shape;
}

QImage tile(const QImage& thumbnail, bool pressed) {
    QImage image = blankImage(kWidth, kHeight);
    QPainter painter(&image);
    preparePainter(painter);
    // Filled with the picture as brush, so the rounded corners are antialiased (a clip is not).
    painter.setPen(Qt::NoPen);
    painter.setBrushOrigin(kPicture.topLeft());
    painter.setBrush(thumbnail);
    painter.drawPath(pictureShape());
    if (pressed) painter.fillPath(pictureShape(), withAlpha(Qt::black, 110));
    painter.setPen(QPen(withAlpha(Qt::white, 24), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(pictureShape());
    return image;
}

QImage hoverOverlay() {
    QImage image = blankImage(kWidth, kHeight);
    QPainter painter(&image);
    preparePainter(painter);
    painter.fillPath(pictureShape(), withAlpha(Qt::white, 26));
    painter.setPen(QPen(withAlpha(Qt::white, 170), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(pictureShape());
    return image;
}

}  // namespace

void addEffectTiles(ImageList& out) {
    // Rendered large and scaled down, so the thumbnails carry detail rather than noise.
    const QImage scene =
        landscape((kPicture.size() * 4).toSize())
            .scaled(kPicture.size().toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    struct Preset {
        const char* name;
        tone::Effect effect;
    };
    const Preset presets[] = {{"effect_none", tone::Effect::None},
                              {"effect_soft", tone::Effect::Soft},
                              {"effect_dreamy", tone::Effect::Dreamy},
                              {"effect_highlight", tone::Effect::Highlight}};
    for (const Preset& preset : presets) {
        const QImage thumbnail = tone::withEffect(scene, preset.effect);
        const std::string base = preset.name;
        out.push_back({base, tile(thumbnail, false)});
        out.push_back({base + "_press", tile(thumbnail, true)});
    }
    out.push_back({"effect_hover", hoverOverlay()});

    // The preset thumbnail before one is made: the tile's frame with the sign of a picture.
    QImage placeholder = blankImage(kWidth, kHeight);
    QPainter painter(&placeholder);
    preparePainter(painter);
    painter.setPen(QPen(palette::edge, 1));
    painter.setBrush(verticalGradient(kPicture, QColor(52, 53, 58), QColor(42, 43, 47)));
    painter.drawRoundedRect(QRectF(0.5, 0.5, kWidth - 1, kHeight - 1), kRadius, kRadius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(92, 94, 100));
    glyphs::landscapeSign(painter, QRectF(kWidth / 2.0 - 14, kHeight / 2.0 - 11, 28, 22));
    painter.end();
    out.push_back({"place_holder.png", placeholder});
}

}  // namespace tintwell::tools
