#pragma once

#include <QFont>

namespace tintwell::ui {

// The desktop's interface font at a size in points (logical pixels).
QFont systemFont(int pixelSize, bool bold = false);

// The desktop's interface font at the size of another font, as a button keeps the size its
// layout gave it when its caption is restyled.
QFont systemFontOfSizeOf(const QFont& sizeFrom, bool bold = false);

}  // namespace tintwell::ui
