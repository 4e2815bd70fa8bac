#pragma once

// Shared palette and drawing helpers of the interface images. Every family draws with these
// so that the buttons, tiles and glyphs read as one set on the editor's dark background.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <string>
#include <vector>

namespace tintwell::tools {

struct NamedImage {
    std::string name;  // resource name; written as name + ".png" unless it ends in ".png"
    QImage image;
};
using ImageList = std::vector<NamedImage>;

namespace palette {
inline const QColor background{23, 24, 26};
inline const QColor edge{20, 20, 22};
inline const QColor glyph{204, 206, 211};
inline const QColor glyphDim{146, 148, 153};
inline const QColor glyphDark{34, 34, 36};
// The editor's accent, shared with the progress bar and the slider knobs.
inline const QColor accent{97, 195, 167};
}  // namespace palette

// A transparent image ready for antialiased drawing.
QImage blankImage(int width, int height);

// A painter with antialiasing and smooth pixmap scaling switched on.
void preparePainter(QPainter& painter);

QColor withAlpha(QColor color, int alpha);

// A vertical two-stop gradient across rect.
QLinearGradient verticalGradient(const QRectF& rect, const QColor& top, const QColor& bottom);

// A round-capped pen for line glyphs.
QPen glyphPen(const QColor& color, qreal width);

// Cuts a horizontally stretchable picture into its start cap, a middle column and end cap.
void sliceThreeParts(const QImage& whole, int capWidth, const std::string& baseName,
                     const std::string& suffixStart, const std::string& suffixMiddle,
                     const std::string& suffixEnd, ImageList& out);

}  // namespace tintwell::tools
