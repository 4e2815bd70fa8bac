// Three-part pills of the toolbar buttons: a neutral family and an accent family for the main
// action. Each state is drawn whole and cut into start cap, middle column and end cap, so the
// parts join without seams at any width.
//
// The button draws its hover overlay from the selected start and middle with the hover end,
// over its caption; so the selected parts are translucent: over the solid pill they lighten
// it (hover), alone on the dark toolbar they read as a lit ghost pill (selected). The disabled
// set doubles as the pressed look (a button is disabled while pressed): darker, with a shadow
// along the top edge as if pushed in, and still lightened by the overlay under the pointer.
#include "families.h"

namespace tintwell::tools {

namespace {

constexpr int kHeight = 28, kCap = 8, kMiddle = 2, kRadius = 5;

struct PillLook {
    QColor top;
    QColor bottom;
    QColor border;
    QColor innerLine;  // along the top edge inside: a highlight, or a shadow when dark
};

QImage pill(const PillLook& look) {
    QImage image = blankImage(2 * kCap + kMiddle, kHeight);
    QPainter painter(&image);
    preparePainter(painter);
    const QRectF outer(0.5, 0.5, image.width() - 1, kHeight - 1);
    painter.setPen(QPen(look.border, 1));
    painter.setBrush(verticalGradient(outer, look.top, look.bottom));
    painter.drawRoundedRect(outer, kRadius, kRadius);
    const QRectF inner = outer.adjusted(1, 1, -1, -1);
    QPainterPath innerShape;
    innerShape.addRoundedRect(inner, kRadius - 1, kRadius - 1);
    painter.setClipPath(innerShape);
    const bool shadow = look.innerLine.lightness() < 128;
    painter.setPen(QPen(look.innerLine, shadow ? 2 : 1));
    painter.drawLine(QPointF(0, inner.top() + (shadow ? 0 : 0.5)),
                     QPointF(image.width(), inner.top() + (shadow ? 0 : 0.5)));
    return image;
}

struct Family {
    std::string base;
    PillLook normal, pressed, selected, selectedPressed;
};

void addFamily(const Family& family, ImageList& out) {
    const std::string& base = family.base;
    sliceThreeParts(pill(family.normal), kCap, base + "_normal", "_st", "_md", "_en", out);
    sliceThreeParts(pill(family.pressed), kCap, base + "_normal_dis", "_st", "_md", "_en", out);
    sliceThreeParts(pill(family.selected), kCap, base + "_selected", "_st", "_md", "_en", out);
    sliceThreeParts(pill(family.selectedPressed), kCap, base + "_selected_dis", "_st", "_md", "_en",
                    out);
    // The hover overlay closes the selected start and middle with this end cap.
    ImageList hover;
    sliceThreeParts(pill(family.selected), kCap, base + "_hover", "_st", "_md", "_en", hover);
    out.push_back(hover.back());
}

}  // namespace

void addPillButtons(ImageList& out) {
    const QColor shadow = withAlpha(Qt::black, 80);
    addFamily(
        {"btn",
         {{62, 63, 68}, {50, 51, 55}, palette::edge, withAlpha(Qt::white, 22)},
         {{38, 39, 42}, {42, 43, 46}, palette::edge, shadow},
         {withAlpha(Qt::white, 30), withAlpha(Qt::white, 20), withAlpha(Qt::white, 40),
          withAlpha(Qt::white, 36)},
         {withAlpha(Qt::black, 60), withAlpha(Qt::black, 50), withAlpha(Qt::white, 22), shadow}},
        out);
    addFamily({"btn_accent",
               {{56, 164, 135}, {41, 136, 111}, palette::edge, withAlpha(Qt::white, 50)},
               {{31, 88, 74}, {35, 96, 81}, palette::edge, shadow},
               {withAlpha(palette::accent, 110), withAlpha(palette::accent, 80),
                withAlpha(palette::accent, 170), withAlpha(Qt::white, 60)},
               {withAlpha(palette::accent, 50), withAlpha(palette::accent, 40),
                withAlpha(palette::accent, 90), shadow}},
              out);
}

}  // namespace tintwell::tools
