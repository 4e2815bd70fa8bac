#pragma once

#include <string>

#include <opencv2/core.hpp>

#include "platform/color.h"
#include "platform/filter/filter.h"
#include "platform/filter/filter_image.h"
#include "platform/filter/render_context.h"
#include "platform/geometry.h"
#include "platform/image.h"

namespace tintwell::adjust {
struct CoreFilterObject;
struct EffectsObject;
}  // namespace tintwell::adjust

namespace tintwell::filters {

using platform::Color;
using platform::Image;
using platform::Point;
using platform::Rect;
using platform::Size;

// The shared image and file utility object: one instance for the life of the process,
// stateless between calls, safe to call from any thread. Its operations live in the files of
// the subsystems they serve (utils_geometry.cpp here, the decoders beside the image layer,
// the pipelines beside the compositing code).
class Utils {
  public:
    static Utils& sharedUtils();

    // --- Geometry (utils_geometry.cpp). Sizes are computed in single precision on purpose:
    // working-image and mask pixel sizes are derived from them.
    Size getAspectFitModeSizeWithsize(Size size, Size toSize) const;
    Size aspectFitSizeWithMaxSize(Size size, double scaledWidth) const;
    Size aspectFitSizeWithMaxHeight(Size size, double scaledHeight) const;
    Point convertedPointToPercentBase(Point point, Size contanerSize) const;
    Point convertedPointToFrameBase(Point point, Size contanerSize) const;
    // A new image of newSize points (one pixel per point, rounded); empty for an empty image.
    // The source image is never changed: images are immutable.
    Image scaleImage(const Image& image, Size newSize) const;
    // A copy of the image's pixels (RGBA bytes) that the caller owns.
    cv::Mat getCgiImageRef(const Image& image) const;

    // --- Decoding (utils_decoding.cpp). Decoded images are RGBA8 sRGB with one pixel per
    // point; an empty image means the file could not be decoded, and errorKey, when given,
    // receives the message key of the reason ("ERROR_DAMAGED_FILE", "ERROR_IMAGE_TOO_LARGE").
    // The full-resolution photo shown upright; grey photos come back as RGB.
    Image getImageWithFixedOrientionFromUrl(const std::string& path,
                                            std::string* errorKey = nullptr) const;
    // Photos with an orientation entry other than 1 (or none) are decoded upright and fitted to
    // minWidth; the others at their pixel size. Failures are reported on standard error.
    Image getImageFromFile(const std::string& path, double minWidth, double minHeight,
                           std::string* errorKey = nullptr) const;
    // Pixel size as shown: width and height swapped for orientations 5 to 8.
    Size getImageOriginalSizeAtFilePathUrl(const std::string& path) const;
    // True when no image can be made from the file or a side of it is 0.
    bool checkForCorruptFileAtPath(const std::string& path) const;
    // Why the intake refuses the file, in the order it checks: "ERROR_DAMAGED_FILE",
    // "ERROR_IMAGE_TOO_LARGE", "ERROR_FORMAT_NOT_SUPPORTED" (extension not readable),
    // "ERROR_DAMAGED_FILE" (no bitmap representation of at least 1 x 1); empty when it opens.
    std::string refusalKeyForFileAtPath(const std::string& path) const;
    // A grey-model photo as an RGB image. Decoded images are RGBA with equal colour channels
    // already, so this hands back the same pixels.
    Image convertGraycolorModelToRgb(const Image& image) const;

    // --- Filter wrappers (utils_filters.cpp): images into and out of the filter service,
    // the foreground pipeline and the blends of the splash composite. Every operation may
    // run on any thread; an empty image in gives an empty image out.
    platform::filter::FilterImage getCIImageFromNSImage(const Image& image) const;
    // Renders fromRect of the filter image into a new image of size withSize, drawn at
    // atPoint; empty when the filter image is empty or has no area.
    Image getDrawedImage(const platform::filter::FilterImage& image, Size withSize, Point atPoint,
                         Rect fromRect) const;
    // Lets go of every image the filter holds, so none outlives the computation.
    void clearAllInPutParametersFromcurrentFilter(platform::filter::Filter& filter) const;
    // The filter's output rendered over its own extent, shown at the receiver's size.
    Image imageFromContext(const Image& receiver, const platform::filter::RenderContext& context,
                           const platform::filter::Filter& filter) const;
    // An image of the size filled with the colour; empty when the width is 0.
    Image getTransparentImageWithSize(Size size, Color withColor) const;
    // The image drawn at opacity withFactor over transparency.
    Image getTransparentImageFromImage(const Image& image, float withFactor) const;
    // The foreground pipeline: blur, colour controls, hue and exposure of the foreground
    // settings. The URL is not used.
    Image applyfilterOnInFocusImage(const Image& image, const std::string& imageURL,
                                    const adjust::CoreFilterObject& filterParameters) const;
    // m * greyBase + (1 - m) * overlapImage, m the mask's value; the number has no effect.
    Image blendWithAlphaMask(const Image& greyBase, double number, const Image& overlapImage,
                             const Image& maskImage) const;
    // The mask blend multiplied by the recolour layer, rendered once.
    Image blendWithAlphaMaskWithOvelayBlendIamge(const Image& greyBase, const Image& overlapImage,
                                                 const Image& maskImage,
                                                 const Image& overlaycolored) const;
    // The image multiplied by the recolour layer (white changes nothing).
    Image overlayBlendImageFromImage(const Image& image, const Image& overlayImage) const;

    // --- Background pipeline (compose/utils_background.cpp): the grey base of the
    // background settings and grey mode. The URL is not used.
    Image applyfilterOnBlurImage(const Image& image, const std::string& imageURL,
                                 const adjust::CoreFilterObject& filterParameters) const;

    // --- Effect step (adjust/utils_effects.cpp): the preset applied to the image; the very
    // same image when the preset changes nothing.
    Image applyEffectOnImage(const Image& image, const adjust::EffectsObject& effectObject) const;

  private:
    Utils() = default;
};

}  // namespace tintwell::filters
