#include <algorithm>
#include <array>
#include <cmath>

#include "platform/filter/gaussian_blur.h"
#include "platform/filter/node.h"

namespace tintwell::platform::filter {
namespace {

Rect unionOf(const Rect& a, const Rect& b) {
    const double left = std::min(a.origin.x, b.origin.x);
    const double top = std::min(a.origin.y, b.origin.y);
    const double right = std::max(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const double bottom = std::max(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return {{left, top}, {right - left, bottom - top}};
}

cv::Rect integerRect(const Rect& rect) {
    const int left = int(std::floor(rect.origin.x));
    const int top = int(std::floor(rect.origin.y));
    const int right = int(std::ceil(rect.origin.x + rect.size.width));
    const int bottom = int(std::ceil(rect.origin.y + rect.size.height));
    return {left, top, right - left, bottom - top};
}

}  // namespace

Node::Node(std::string filterName, std::vector<std::shared_ptr<const Node>> inputs)
    : filterName_(std::move(filterName)), inputs_(std::move(inputs)) {
    // Composites cover the union of their inputs, as in the service being replaced.
    bool first = true;
    for (const auto& input : inputs_) {
        infinite = infinite || input->infinite;
        extent = first ? input->extent : unionOf(extent, input->extent);
        first = false;
    }
}

const Node* Node::mainInput() const {
    return inputs_.empty() ? nullptr : inputs_[std::size_t(mainInputIndex)].get();
}

SourceNode::SourceNode(cv::Mat rgba) : Node("", {}), rgba_(std::move(rgba)) {
    extent = {{0, 0}, {double(rgba_.cols), double(rgba_.rows)}};
}

void SourceNode::evaluate(Evaluator&, int y, int x, int n, Pixel* out) const {
    std::fill(out, out + n, Pixel{});
    if (y < 0 || y >= rgba_.rows) return;
    const int first = std::max(x, 0);
    const int last = std::min(x + n, rgba_.cols);
    const float* linear = srgb8ToLinearTable();
    const auto* row = rgba_.ptr<std::uint8_t>(y);
    for (int column = first; column < last; ++column) {
        const std::uint8_t* p = row + 4 * column;
        out[column - x] = {linear[p[0]], linear[p[1]], linear[p[2]], p[3] * (1.0f / 255.0f)};
    }
}

ConstantNode::ConstantNode(Pixel color) : Node("", {}), color_(color) { infinite = true; }

void ConstantNode::evaluate(Evaluator&, int, int, int n, Pixel* out) const {
    std::fill(out, out + n, color_);
}

PointNode::PointNode(std::string filterName, std::vector<NodePtr> inputs, PointFunction function)
    : Node(std::move(filterName), std::move(inputs)), function_(std::move(function)) {
    CV_Assert(!this->inputs().empty() && this->inputs().size() <= kMaxInputs);
}

void PointNode::evaluate(Evaluator& evaluator, int y, int x, int n, Pixel* out) const {
    const auto& sources = inputs();
    std::array<const Pixel*, kMaxInputs> runs{};
    evaluator.evaluate(*sources[0], y, x, n, out);
    runs[0] = out;
    for (std::size_t i = 1; i < sources.size(); ++i) {
        Pixel* run = evaluator.acquireRun();
        evaluator.evaluate(*sources[i], y, x, n, run);
        runs[i] = run;
    }
    function_(runs.data(), out, n);
    for (std::size_t i = 1; i < sources.size(); ++i) evaluator.releaseRun();
}

ClampNode::ClampNode(NodePtr input) : Node("CIAffineClamp", {std::move(input)}) { infinite = true; }

void ClampNode::evaluate(Evaluator& evaluator, int y, int x, int n, Pixel* out) const {
    const Node& input = *inputs()[0];
    const cv::Rect area = integerRect(input.extent);
    if (area.empty()) {
        std::fill(out, out + n, Pixel{});
        return;
    }
    const int row = std::clamp(y, area.y, area.y + area.height - 1);
    const int first = std::clamp(x, area.x, area.x + area.width);
    const int last = std::clamp(x + n, area.x, area.x + area.width);
    if (last > first) evaluator.evaluate(input, row, first, last - first, out + (first - x));
    if (first > x) {
        Pixel edge;
        evaluator.evaluate(input, row, area.x, 1, &edge);
        std::fill(out, out + (first - x), edge);
    }
    if (x + n > last) {
        Pixel edge;
        evaluator.evaluate(input, row, area.x + area.width - 1, 1, &edge);
        std::fill(out + (last - x), out + n, edge);
    }
}

BlurNode::BlurNode(NodePtr input, double sigma)
    : Node("CIGaussianBlur", {std::move(input)}), sigma_(sigma) {
    if (!infinite) {
        const double reach = std::ceil(3 * sigma_);
        extent = {{extent.origin.x - reach, extent.origin.y - reach},
                  {extent.size.width + 2 * reach, extent.size.height + 2 * reach}};
    }
}

cv::Rect BlurNode::sourceRegion() const {
    const Node& input = *inputs()[0];
    if (dynamic_cast<const ClampNode*>(&input) != nullptr) {
        return integerRect(input.inputs()[0]->extent);
    }
    // Transparent padding far enough out that the kernel's tail sees it.
    const int pad = int(std::ceil(4 * sigma_)) + 1;
    const cv::Rect area = integerRect(input.extent);
    return {area.x - pad, area.y - pad, area.width + 2 * pad, area.height + 2 * pad};
}

void BlurNode::evaluate(Evaluator& evaluator, int y, int x, int n, Pixel* out) const {
    evaluator.blurResult(*this).read(y, x, n, out);
}

Evaluator::Evaluator(const std::function<const BlurResult&(const BlurNode&)>& blurs)
    : blurs_(blurs) {}

Pixel* Evaluator::acquireRun() {
    if (used_ == runs_.size()) runs_.push_back(std::make_unique<Pixel[]>(kRunLength));
    return runs_[used_++].get();
}

void Evaluator::releaseRun() { --used_; }

}  // namespace tintwell::platform::filter
