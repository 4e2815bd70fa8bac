#include "compose/splash_composite.h"

#include "filters/utils.h"

namespace tintwell::compose {

using platform::Image;

namespace {

Image atSizeOf(const Image& mask, const Image& greyBase) {
    if (mask.empty() || (mask.pixelWidth() == greyBase.pixelWidth() &&
                         mask.pixelHeight() == greyBase.pixelHeight())) {
        return mask;
    }
    return filters::Utils::sharedUtils().scaleImage(mask, greyBase.size());
}

}  // namespace

Image splashComposite(const Image& greyBase, const Image& foreground, const Image& maskNativeColor,
                      const Image& maskRecolor) {
    if (greyBase.empty()) return {};
    const auto& utils = filters::Utils::sharedUtils();
    const Image native = atSizeOf(maskNativeColor, greyBase);
    const Image recolor = atSizeOf(maskRecolor, greyBase);
    if (!native.empty() && !recolor.empty()) {
        return utils.blendWithAlphaMaskWithOvelayBlendIamge(greyBase, foreground, native, recolor);
    }
    if (!native.empty()) return utils.blendWithAlphaMask(greyBase, 20, foreground, native);
    if (!recolor.empty()) return utils.overlayBlendImageFromImage(greyBase, recolor);
    return greyBase;
}

}  // namespace tintwell::compose
