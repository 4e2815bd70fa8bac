#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/geometry.h"
#include "platform/image.h"

namespace tintwell::platform::filter {

class Node;

// An image of the filter service: a lazy description of how to compute pixels, with an
// extent. Nothing is computed until a RenderContext renders it. Cheap to copy (a shared,
// immutable node); an empty FilterImage stands for no image.
class FilterImage {
  public:
    FilterImage() = default;
    explicit FilterImage(std::shared_ptr<const Node> node);

    // An 8-bit sRGB image entering the service; its pixels become linear light when
    // rendered. The extent is (0, 0) and the image's size in points: a bitmap with more
    // pixels than points is resampled to one pixel per point.
    static FilterImage imageWithImage(const Image& image);
    // A solid colour (sRGB components, straight alpha) of infinite extent.
    static FilterImage imageWithColor(Color color);

    bool empty() const { return node_ == nullptr; }
    explicit operator bool() const { return !empty(); }
    bool isInfinite() const;
    // Empty rectangle for an empty image; meaningless when infinite.
    Rect extent() const;

    // The named filters along the image's main input, first applied first; what a chain is
    // made of, for callers that must know which steps ran.
    std::vector<std::string> filterNames() const;

    const std::shared_ptr<const Node>& node() const { return node_; }

  private:
    std::shared_ptr<const Node> node_;
};

}  // namespace tintwell::platform::filter
