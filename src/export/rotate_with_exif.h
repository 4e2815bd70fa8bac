#pragma once

#include "platform/image.h"

namespace tintwell::exporting {

// Turns upright pixels back into the stored order of an orientation entry, so that a reader
// applying the entry shows them upright: 2 mirrors left-right, 3 turns half round, 4 mirrors
// top-bottom, 5 transposes, 6 turns a quarter counter-clockwise, 7 transposes across the
// other diagonal, 8 turns a quarter clockwise. Any other value returns the image unchanged.
platform::Image RotateWithEXIF(const platform::Image& image, int orientation);

}  // namespace tintwell::exporting
