#pragma once

#include <string>

#include "adjust/core_filter_object.h"
#include "platform/image.h"

namespace tintwell::compose {

using platform::Image;

// The two layers of the splash composite, each made from the (effect-treated) working image
// or the full photo. The URL is not used. An empty image gives an empty image.

// The grey base: blur, brightness, contrast and the grey mode of the background settings.
Image applyfilterOnBlurImage(const Image& image, const std::string& imageURL,
                             const adjust::CoreFilterObject& filterParameters);

// The foreground: blur, colour controls, hue and exposure of the foreground settings.
Image applyfilterOnInFocusImage(const Image& image, const std::string& imageURL,
                                const adjust::CoreFilterObject& filterParameters);

}  // namespace tintwell::compose
