#pragma once

#include <QImage>

// Small pixel operations for the pictures of the tiles and the tour: the grey-base tones
// and the look of the four effect presets, approximated for thumbnails.
namespace tintwell::tools::tone {

enum class Mode { Grayscale, Sepia, BlueTone };
QImage toned(const QImage& image, Mode mode);

enum class Effect { None, Soft, Dreamy, Highlight };
QImage withEffect(const QImage& image, Effect effect);

// a where mask is black, b where it is white (mask: Grayscale8 of the same size).
QImage blendThroughMask(const QImage& a, const QImage& b, const QImage& mask);

// A soft copy: scaled down and up again, smooth both ways.
QImage softened(const QImage& image, int factor);

}  // namespace tintwell::tools::tone
