/*
 * Builds fonts from the desktop's general interface font, either at a given pixel size clamped to
 * at least 1, or at the size of another font.
 */
#include "ui/controls/system_font.h"

#include <QFontDatabase>

namespace tintwell::ui {

QFont systemFont(int pixelSize, bool bold) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(std::max(1, pixelSize));
    font.setBold(bold);
    return font;
}

QFont systemFontOfSizeOf(const QFont& sizeFrom, bool bold) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // A font set in points reports a pixel size of -1, so its point size is copied instead.
    if (sizeFrom.pixelSize() > 0) {
        font.setPixelSize(sizeFrom.pixelSize());
    } else {
        font.setPointSizeF(sizeFrom.pointSizeF());
    }
    font.setBold(bold);
    return font;
}

}  // namespace tintwell::ui
