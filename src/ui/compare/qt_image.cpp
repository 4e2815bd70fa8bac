#include "ui/compare/qt_image.h"

#include "filters/geometry.h"

namespace tintwell::ui {

QImage scaledQImage(const platform::Image& image, QSize pixelSize) {
    if (image.empty() || pixelSize.isEmpty()) return {};
    const platform::Image scaled =
        filters::scaleImage(image, {double(pixelSize.width()), double(pixelSize.height())});
    const cv::Mat& pixels = scaled.pixels();
    // Straight alpha, as Image keeps it; copied out of the matrix, which goes away here.
    return QImage(pixels.data, pixels.cols, pixels.rows, int(pixels.step), QImage::Format_RGBA8888)
        .copy();
}

}  // namespace tintwell::ui
