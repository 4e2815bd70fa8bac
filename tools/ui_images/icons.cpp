// Glyph buttons and icons: the zoom buttons (whole fixed-size buttons, 26 x 26), the icons of
// the four stroke tools on their segment buttons, and the icons of the highlighted buttons.
#include <functional>

#include "families.h"
#include "glyphs.h"

namespace tintwell::tools {

namespace {

using GlyphDrawing = std::function<void(QPainter&, const QRectF&)>;

// The 1-pixel border follows a half-pixel offset rectangle, so the stroke covers whole pixels. The
// glyph box leaves a 6-pixel margin on every side (6 + 14 + 6 = 26). The brush is cleared first so
// glyph outlines stay unfilled.
QImage zoomButton(const QColor& fill, const QColor& border, const QColor& glyph,
                  const GlyphDrawing& draw) {
    constexpr int kSize = 26;
    QImage image = blankImage(kSize, kSize);
    QPainter painter(&image);
    preparePainter(painter);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(0.5, 0.5, kSize - 1, kSize - 1), 6, 6);
    painter.setPen(glyphPen(glyph, 1.6));
    painter.setBrush(Qt::NoBrush);
    draw(painter, QRectF(6, 6, 14, 14));
    return image;
}

// The glyph box is inset by one pixel from the 18-pixel square. Unlike zoomButton, pen and brush
// are left entirely to the drawing.
QImage icon(const GlyphDrawing& draw) {
    constexpr int kSize = 18;
    QImage image = blankImage(kSize, kSize);
    QPainter painter(&image);
    preparePainter(painter);
    draw(painter, QRectF(1, 1, 16, 16));
    return image;
}

// Hue wheel colours for the native-colour drop: the photo's own colours coming back.
QBrush rainbow(const QRectF& box) {
    // The wheel starts at 90 degrees, straight up. Six stops fall at 0, 0.2, ... 1.0, and the last
    // repeats the first so the wheel shows no seam.
    QConicalGradient gradient(box.center(), 90);
    const QColor stops[] = {{236, 88, 82},  {240, 196, 70},  {110, 200, 110},
                            {80, 170, 230}, {170, 110, 220}, {236, 88, 82}};
    for (int i = 0; i < 6; ++i) gradient.setColorAt(i / 5.0, stops[i]);
    return gradient;
}

}  // namespace

void addZoomButtons(ImageList& out) {
    struct Button {
        const char* name;
        GlyphDrawing draw;
    };
    // Each button yields three images named with -normal, -hover and -press, so the three buttons
    // give nine.
    const Button buttons[] = {
        {"zoomin", [](QPainter& p, const QRectF& b) { glyphs::magnifier(p, b, +1); }},
        {"zoomout", [](QPainter& p, const QRectF& b) { glyphs::magnifier(p, b, -1); }},
        {"fit", glyphs::fitCorners},
    };
    for (const Button& button : buttons) {
        const std::string base = button.name;
        out.push_back(
            {base + "-normal", zoomButton(withAlpha(Qt::white, 14), withAlpha(Qt::white, 22),
                                          palette::glyph, button.draw)});
        // An overlay: it lightens the normal look and, under the pointer, the pressed one.
        out.push_back(
            {base + "-hover", zoomButton(withAlpha(Qt::white, 34), withAlpha(Qt::white, 60),
                                         Qt::white, button.draw)});
        // The pressed look has an opaque dark fill and a dim glyph instead of translucent white.
        out.push_back({base + "-press", zoomButton(QColor(30, 31, 34), withAlpha(Qt::black, 120),
                                                   palette::glyphDim, button.draw)});
    }
}

void addStrokeToolIcons(ImageList& out) {
    // Unselected segments are dark (fill 60) with light glyphs, the selected one light grey
    // (fill 140) with dark glyphs; the colour inside the drops stays in both.
    struct Tool {
        const char* name;
        std::function<void(QPainter&, const QRectF&, const QColor& ink)> draw;
    };
    // In every tool, ink sets only the outline or arrow pen; the gradient or bristle fill is the
    // same for both segment states.
    const Tool tools[] = {
        {"color_tab",
         [](QPainter& p, const QRectF& b, const QColor& ink) {
             p.setPen(QPen(ink, 1.2));
             p.setBrush(rainbow(b));
             p.drawPath(glyphs::drop(b));
         }},
        {"grayscale_tab",
         [](QPainter& p, const QRectF& b, const QColor& ink) {
             QLinearGradient grey(b.topLeft(), b.bottomRight());
             grey.setColorAt(0, QColor(236, 236, 236));
             grey.setColorAt(1, QColor(70, 70, 70));
             p.setPen(QPen(ink, 1.2));
             p.setBrush(grey);
             p.drawPath(glyphs::drop(b));
         }},
        {"recolor_tab",
         [](QPainter& p, const QRectF& b, const QColor& ink) {
             p.setPen(QPen(ink, 1.2));
             p.setBrush(Qt::NoBrush);
             glyphs::brush(p, b, QColor(228, 84, 120));
         }},
        {"pan_tab",
         [](QPainter& p, const QRectF& b, const QColor& ink) {
             p.setPen(glyphPen(ink, 1.6));
             glyphs::moveArrows(p, b);
         }},
    };
    for (const Tool& tool : tools) {
        const std::string base = tool.name;
        // Each tool gives two images: the plain name with light ink and the _clicked name with
        // palette::glyphDark. The lambdas hold tool by reference, which is safe only because icon
        // runs them before this iteration ends.
        out.push_back({base, icon([&](QPainter& p, const QRectF& b) {
                           tool.draw(p, b, QColor(224, 226, 230));
                       })});
        out.push_back({base + "_clicked", icon([&](QPainter& p, const QRectF& b) {
                           tool.draw(p, b, palette::glyphDark);
                       })});
    }
}

void addActionIcons(ImageList& out) {
    struct Action {
        const char* name;
        GlyphDrawing draw;
    };
    const Action actions[] = {
        {"undo", [](QPainter& p, const QRectF& b) { glyphs::hookArrow(p, b, false); }},
        {"redo", [](QPainter& p, const QRectF& b) { glyphs::hookArrow(p, b, true); }},
        {"reset", glyphs::circularArrow},
        {"share", glyphs::shareBox},
    };
    // Every action is drawn in three colours with the suffixes "", "_selected" and "_dark", so the
    // four actions give twelve images.
    for (const Action& action : actions) {
        const std::string base = action.name;
        // Light glyphs for the dark looks; the dark ones for a light fill (tag 111 highlighted).
        for (const auto& [suffix, colour] : {std::pair<std::string, QColor>{"", palette::glyph},
                                             {"_selected", Qt::white},
                                             {"_dark", QColor(52, 52, 56)}}) {
            out.push_back({base + suffix, icon([&](QPainter& p, const QRectF& b) {
                               p.setPen(glyphPen(colour, 1.6));
                               p.setBrush(Qt::NoBrush);
                               action.draw(p, b);
                           })});
        }
    }
}

}  // namespace tintwell::tools
