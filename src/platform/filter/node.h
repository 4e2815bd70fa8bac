#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "platform/filter/filter_image.h"
#include "platform/filter/pixel.h"

namespace tintwell::platform::filter {

class Evaluator;

// One step of a lazy filter graph. A node describes its extent and computes the pixels of a
// run of one row on request; it never allocates whole images and never starts threads: the
// render context decides what runs where.
class Node {
  public:
    Node(std::string filterName, std::vector<std::shared_ptr<const Node>> inputs);
    virtual ~Node() = default;

    // Computes pixels (x .. x + n - 1, y); n is at most Evaluator::kRunLength.
    virtual void evaluate(Evaluator& evaluator, int y, int x, int n, Pixel* out) const = 0;

    const std::string& filterName() const { return filterName_; }
    const std::vector<std::shared_ptr<const Node>>& inputs() const { return inputs_; }
    // The input a chain continues through (the photo, not the overlay colour or the mask).
    const Node* mainInput() const;

    Rect extent;
    bool infinite = false;
    int mainInputIndex = 0;

  private:
    std::string filterName_;
    std::vector<std::shared_ptr<const Node>> inputs_;
};

using NodePtr = std::shared_ptr<const Node>;

// Straight 8-bit RGBA pixels entering the service; transparent outside the extent.
class SourceNode final : public Node {
  public:
    explicit SourceNode(cv::Mat rgba);
    void evaluate(Evaluator& evaluator, int y, int x, int n, Pixel* out) const override;
    const cv::Mat& pixels() const { return rgba_; }

  private:
    cv::Mat rgba_;
};

class ConstantNode final : public Node {
  public:
    explicit ConstantNode(Pixel color);
    void evaluate(Evaluator& evaluator, int y, int x, int n, Pixel* out) const override;

  private:
    Pixel color_;
};

// A point operation: each output pixel depends on the pixels at the same place in the
// inputs only. Consecutive point nodes run back to back on one short run of pixels.
// The function may write `out` while it aliases inputs[0].
using PointFunction = std::function<void(const Pixel* const* inputs, Pixel* out, int n)>;

class PointNode final : public Node {
  public:
    static constexpr std::size_t kMaxInputs = 4;
    PointNode(std::string filterName, std::vector<NodePtr> inputs, PointFunction function);
    void evaluate(Evaluator& evaluator, int y, int x, int n, Pixel* out) const override;

  private:
    PointFunction function_;
};

// Edge replication: outside its input's extent a pixel repeats the nearest edge pixel.
class ClampNode final : public Node {
  public:
    explicit ClampNode(NodePtr input);
    void evaluate(Evaluator& evaluator, int y, int x, int n, Pixel* out) const override;
};

// A Gaussian blur with standard deviation sigma. Its input is materialised by the render
// context before the point pass; with a clamp as input the edges replicate, otherwise the
// image is padded with transparent black and the extent grows by the kernel's reach.
class BlurNode final : public Node {
  public:
    BlurNode(NodePtr input, double sigma);
    void evaluate(Evaluator& evaluator, int y, int x, int n, Pixel* out) const override;
    double sigma() const { return sigma_; }
    // The integer rectangle of the input that the blur reads, edges replicated beyond it.
    cv::Rect sourceRegion() const;

  private:
    double sigma_;
};

class BlurResult;

// Per-thread evaluation state of one render: short scratch runs and the blurs the render
// context has already computed.
class Evaluator {
  public:
    static constexpr int kRunLength = 256;

    explicit Evaluator(const std::function<const BlurResult&(const BlurNode&)>& blurs);

    void evaluate(const Node& node, int y, int x, int n, Pixel* out) {
        node.evaluate(*this, y, x, n, out);
    }
    const BlurResult& blurResult(const BlurNode& node) const { return blurs_(node); }

    // Scratch runs are handed out and given back in stack order.
    Pixel* acquireRun();
    void releaseRun();

  private:
    const std::function<const BlurResult&(const BlurNode&)>& blurs_;
    std::vector<std::unique_ptr<Pixel[]>> runs_;
    std::size_t used_ = 0;
};

}  // namespace tintwell::platform::filter
