// The title bar's own close, minimise and zoom buttons: round, 18 x 18, neutral until the
// pointer is over them; only close turns red, as it is the one that can lose work.
#include "families.h"
#include "glyphs.h"

namespace tintwell::tools {

namespace {

// Each window button is this square, with the circle inset by one pixel.
constexpr int kSize = 18;

struct Look {
    QColor fill;
    QColor glyph;
};

using Glyph = void (*)(QPainter&, const QRectF&);

QImage windowButton(const Look& look, Glyph glyph) {
    QImage image = blankImage(kSize, kSize);
    QPainter painter(&image);
    preparePainter(painter);
    const QRectF circle(1, 1, kSize - 2, kSize - 2);
    painter.setPen(QPen(withAlpha(Qt::black, 110), 1));
    // lighter(112) makes the top 12% brighter than the fill, and the gradient fades to the plain
    // fill at the bottom.
    painter.setBrush(verticalGradient(circle, look.fill.lighter(112), look.fill));
    // The half-pixel inset puts the 1-pixel outline on pixel centres, so it stays crisp.
    painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setPen(glyphPen(look.glyph, 1.5));
    painter.setBrush(Qt::NoBrush);
    // An 8 x 8 box at (5, 5) centres the glyph, since 5 + 8 + 5 = 18.
    glyph(painter, QRectF(5, 5, 8, 8));
    return image;
}

}  // namespace

void addWindowButtons(ImageList& out) {
    // All three buttons share the normal look; only the hover and press looks differ, and close
    // alone gets the red pair.
    const Look normal{{66, 67, 72}, {170, 172, 178}};
    const Look neutralHover{{96, 98, 104}, {255, 255, 255}};
    const Look neutralPress{{48, 49, 53}, {140, 142, 147}};
    const Look closeHover{{218, 78, 70}, {255, 255, 255}};
    const Look closePress{{168, 54, 48}, {236, 196, 192}};
    struct Button {
        const char* name;
        Glyph glyph;
        Look hover;
        Look press;
    };
    const Button buttons[] = {
        {"close", glyphs::cross, closeHover, closePress},
        {"min", glyphs::minus, neutralHover, neutralPress},
        {"max", glyphs::maximise, neutralHover, neutralPress},
    };
    for (const Button& button : buttons) {
        const std::string base = button.name;
        // These names have no extension; main appends ".png" when it writes them.
        out.push_back({base + "-normal", windowButton(normal, button.glyph)});
        out.push_back({base + "-hover", windowButton(button.hover, button.glyph)});
        out.push_back({base + "-press", windowButton(button.press, button.glyph)});
    }
}

void addHeader(ImageList& out) {
    // 25 points high like the title bar; the caps carry the 5-point top corners.
    constexpr int kHeight = 25, kCap = 8;
    // 18 wide: two 8-pixel caps around a 2-pixel middle.
    QImage whole = blankImage(2 * kCap + 2, kHeight);
    QPainter painter(&whole);
    preparePainter(painter);
    const QRectF rect(0, 0, whole.width(), kHeight);
    QPainterPath shape;
    // The shape extends 6 points below the image, and the clip cuts it back, so only the top
    // corners are rounded.
    shape.addRoundedRect(rect.adjusted(0, 0, 0, 6), 5, 5);
    QPainterPath clip;
    clip.addRect(rect);
    painter.setClipPath(clip);
    painter.fillPath(shape, verticalGradient(rect, QColor(46, 47, 51), QColor(35, 36, 39)));
    painter.setPen(QPen(withAlpha(Qt::white, 16), 1));
    // The highlight stops 4 short of each side so it stays inside the rounded top corners.
    painter.drawLine(QPointF(4, 0.5), QPointF(rect.width() - 4, 0.5));
    painter.setPen(QPen(palette::edge, 1));
    // At kHeight - 0.5 the 1-pixel edge line falls exactly on the last pixel row.
    painter.drawLine(QPointF(0, kHeight - 0.5), QPointF(rect.width(), kHeight - 0.5));
    painter.end();
    sliceThreeParts(whole, kCap, "header_bg", "_left", "_mid", "_right", out);
}

}  // namespace tintwell::tools
