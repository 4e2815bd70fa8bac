// Photo-like pictures: "testImage.png", on which the export estimate times its throughput,
// and the pictures of the quick tour, all made from the procedural landscape.
#include "families.h"
#include "tone.h"

namespace tintwell::tools {

namespace {

// The tour pictures are shown at their own size, unscaled, by the tour and the help page.
constexpr QSize kTourPictureSize{240, 150};

// The soft mask of one brush stroke over the boat and into the flowers.
QImage strokeMask(QSize size) {
    // The mask starts black everywhere, so the blend keeps its first image outside the stroke;
    // only where the white pen paints does the second image show through.
    QImage mask(size, QImage::Format_Grayscale8);
    mask.fill(0);
    QPainter painter(&mask);
    preparePainter(painter);
    const qreal w = size.width(), h = size.height();
    // Points are fractions of the size, so the stroke fits any picture; for the 240 x 150 tour
    // pictures it starts at (48, 93) and the pen is 31.2 wide.
    QPainterPath stroke(QPointF(w * 0.2, h * 0.62));
    stroke.cubicTo(QPointF(w * 0.36, h * 0.56), QPointF(w * 0.38, h * 0.78),
                   QPointF(w * 0.55, h * 0.86));
    stroke.cubicTo(QPointF(w * 0.7, h * 0.92), QPointF(w * 0.8, h * 0.84),
                   QPointF(w * 0.88, h * 0.9));
    QPen pen(Qt::white, w * 0.13);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.drawPath(stroke);
    painter.end();
    // Factor 6 shrinks a 240 x 150 mask to 40 x 25 and back, so the stroke's edge turns into grey
    // steps that blend gradually; softened returns RGB32, hence the conversion back to the
    // Grayscale8 the blend expects.
    return tone::softened(mask, 6).convertToFormat(QImage::Format_Grayscale8);
}

// The toned copy is the mask's black side and the photo its white side, so the result is grey
// except along the stroke, where the original colours return.
QImage splash(const QImage& photo) {
    return tone::blendThroughMask(tone::toned(photo, tone::Mode::Grayscale), photo,
                                  strokeMask(photo.size()));
}

QImage tourSplash() {
    const QImage photo = landscape(kTourPictureSize);
    QImage image = splash(photo);
    QPainter painter(&image);
    preparePainter(painter);
    // The brush cursor where the stroke ends.
    const QPointF end(kTourPictureSize.width() * 0.88, kTourPictureSize.height() * 0.9);
    // A wide dark ring under a thin white one keeps the cursor visible on both light and dark
    // parts of the picture.
    painter.setPen(QPen(withAlpha(Qt::black, 140), 3));
    painter.drawEllipse(end, 15, 15);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.drawEllipse(end, 15, 15);
    return image;
}

QImage tourTones() {
    const QImage photo = landscape(kTourPictureSize);
    QImage image(photo.size(), QImage::Format_RGB32);
    // The background fill is what shows in the gaps left between the bands.
    image.fill(palette::background);
    QPainter painter(&image);
    const tone::Mode modes[] = {tone::Mode::Grayscale, tone::Mode::Sepia, tone::Mode::BlueTone};
    // Each inner side of a band loses one column; at 240 wide the bands cover columns 0–78, 81–158
    // and 161–239, leaving two-column background lines between the tones.
    const int band = photo.width() / 3;
    for (int i = 0; i < 3; ++i) {
        const QRect part(i * band + (i ? 1 : 0), 0, band - (i ? 1 : 0) - (i < 2 ? 1 : 0),
                         photo.height());
        // The same rectangle as source and target shows each band's own slice of the picture,
        // unscaled.
        painter.drawImage(part, tone::toned(photo, modes[i]), part);
    }
    return image;
}

QImage tourCompare() {
    const QImage photo = landscape(kTourPictureSize);
    // The whole picture starts grey; the right half is then overwritten with the splash, so the
    // split at column 120 compares before and after.
    QImage image = tone::toned(photo, tone::Mode::Grayscale);
    const QImage after = splash(photo);
    QPainter painter(&image);
    preparePainter(painter);
    const int half = photo.width() / 2;
    painter.drawImage(QRect(half, 0, half, photo.height()), after,
                      QRect(half, 0, half, photo.height()));
    // A 2-pixel white divider centred on the split, then a round handle with two short vertical
    // lines drawn at its centre.
    painter.fillRect(QRectF(half - 1, 0, 2, photo.height()), Qt::white);
    painter.setPen(QPen(withAlpha(Qt::black, 90), 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(half, photo.height() / 2.0), 9, 9);
    painter.setPen(QPen(QColor(60, 60, 64), 1.5));
    painter.drawLine(QPointF(half - 3, photo.height() / 2.0 - 3),
                     QPointF(half - 3, photo.height() / 2.0 + 3));
    painter.drawLine(QPointF(half + 3, photo.height() / 2.0 - 3),
                     QPointF(half + 3, photo.height() / 2.0 + 3));
    return image;
}

}  // namespace

void addPhotos(ImageList& out) {
    out.push_back({"testImage.png", landscape(QSize(1000, 750))});
    out.push_back({"tour_splash.png", tourSplash()});
    out.push_back({"tour_tones.png", tourTones()});
    out.push_back({"tour_compare.png", tourCompare()});
}

}  // namespace tintwell::tools
