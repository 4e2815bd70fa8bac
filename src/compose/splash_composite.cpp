#include "compose/splash_composite.h"

#include "filters/filter_wrappers.h"
#include "filters/geometry.h"

namespace tintwell::compose {

using platform::Image;

namespace {

Image atSizeOf(const Image& mask, const Image& greyBase) {
    if (mask.empty() || (mask.pixelWidth() == greyBase.pixelWidth() &&
                         mask.pixelHeight() == greyBase.pixelHeight())) {
        return mask;
    }
    return filters::scaleImage(mask, greyBase.size());
}

}  // namespace

Image splashComposite(const Image& greyBase, const Image& foreground, const Image& maskNativeColor,
                      const Image& maskRecolor) {
    if (greyBase.empty()) return {};
    const Image native = atSizeOf(maskNativeColor, greyBase);
    const Image recolor = atSizeOf(maskRecolor, greyBase);
    if (!native.empty() && !recolor.empty()) {
        return filters::blendWithAlphaMaskWithOvelayBlendIamge(greyBase, foreground, native,
                                                               recolor);
    }
    if (!native.empty()) return filters::blendWithAlphaMask(greyBase, 20, foreground, native);
    if (!recolor.empty()) return filters::overlayBlendImageFromImage(greyBase, recolor);
    return greyBase;
}

}  // namespace tintwell::compose
