#pragma once

#include <QImage>
#include <QSize>

#include "platform/image.h"

namespace tintwell::ui {

// The image scaled to a pixel size (area-averaged, as for display) as a QImage of its own.
// A null QImage for an empty image or size.
QImage scaledQImage(const platform::Image& image, QSize pixelSize);

}  // namespace tintwell::ui
