// Fuzzes the readers of the settings and stroke files and what a render does with what they
// accept. Any bytes are read as both; accepted settings run both pipelines on a small picture,
// accepted strokes are replayed into masks for a small photo.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "adjust/settings_file.h"
#include "compose/layer_pipelines.h"
#include "compose/stroke_replay.h"
#include "compose/working_size.h"
#include "paint/stroke_file.h"

namespace {

// Stroke files with more points are only read: replaying the largest accepted file takes
// seconds, which would crowd out the search.
constexpr std::size_t kMostReplayedPoints = 2000;

const tintwell::platform::Image& picture() {
    static const tintwell::platform::Image image = [] {
        cv::Mat pixels(12, 16, CV_8UC4);
        pixels.forEach<cv::Vec4b>([](cv::Vec4b& p, const int* at) {
            p = cv::Vec4b(uchar(at[1] * 16), uchar(at[0] * 20), uchar(255 - at[1] * 8), 255);
        });
        return tintwell::platform::Image(pixels);
    }();
    return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tintwell;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (const auto settings = adjust::parseSettingsFile(text); settings.ok()) {
        compose::applyfilterOnBlurImage(picture(), {}, settings.settings);
        compose::applyfilterOnInFocusImage(picture(), {}, settings.settings);
    }

    const auto strokes = paint::parseStrokeFile(text);
    if (!strokes.ok()) return 0;
    std::size_t points = 0;
    for (const auto& stroke : strokes.file.strokes) points += stroke.points.size();
    if (points <= kMostReplayedPoints) {
        compose::renderStrokeMasks(strokes.file,
                                   compose::strokeMaskSize(strokes.file.canvas, {64, 48}));
    }
    return 0;
}
