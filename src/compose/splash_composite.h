#pragma once

#include "platform/image.h"

namespace tintwell::compose {

// The edited image, per pixel, with m the native-colour mask's value:
//   both masks:        R x (m G + (1 - m) F)
//   native mask only:  m G + (1 - m) F
//   recolour only:     R x G
//   neither:           G
// G is the grey base, F the foreground layer, R the recolour layer; an empty mask counts as
// absent. Masks of another size are scaled to G's first. The preview blend and the
// full-resolution export both build their result here. Empty when G is empty or a blend
// fails.
platform::Image splashComposite(const platform::Image& greyBase, const platform::Image& foreground,
                                const platform::Image& maskNativeColor,
                                const platform::Image& maskRecolor);

}  // namespace tintwell::compose
