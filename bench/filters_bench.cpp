// The filter toolkit's budgets: preview refresh and blend at the working size, both
// pipelines plus the composite at 24 megapixels. Photos come from the shared test data when
// present, otherwise a synthetic picture of the same size is used.
#include <benchmark/benchmark.h>

#include <filesystem>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "adjust/core_filter_object.h"
#include "adjust/effect_presets.h"
#include "adjust/effect_step.h"
#include "compose/layer_pipelines.h"
#include "compose/splash_composite.h"
#include "process_counters.h"

namespace {

using tintwell::bench::ProcessCounters;
namespace adjust = tintwell::adjust;
namespace compose = tintwell::compose;
using tintwell::adjust::CoreFilterObject;
using tintwell::adjust::EffectsObject;
using tintwell::platform::Image;

Image photoOfSize(int width, int height) {
    const auto path =
        std::filesystem::path(TINTWELL_TESTDATA_DIR) / "photos" / "HMD_Nokia_8.3_5G.jpg";
    cv::Mat bgr = cv::imread(path.string(), cv::IMREAD_COLOR);
    if (bgr.empty()) {
        bgr.create(height, width, CV_8UC3);
        cv::randu(bgr, cv::Scalar::all(0), cv::Scalar::all(256));
        cv::GaussianBlur(bgr, bgr, cv::Size(0, 0), 3);
    }
    cv::resize(bgr, bgr, cv::Size(width, height), 0, 0, cv::INTER_AREA);
    cv::Mat rgba;
    cv::cvtColor(bgr, rgba, cv::COLOR_BGR2RGBA);
    return Image(rgba);
}

// A soft round mask: white outside a blurred disc, as a stroke would leave it.
Image softMask(int width, int height, cv::Scalar inside) {
    cv::Mat mask(height, width, CV_8UC4, cv::Scalar::all(255));
    cv::circle(mask, {width / 2, height / 2}, height / 3, inside, cv::FILLED);
    cv::GaussianBlur(mask, mask, cv::Size(0, 0), 8);
    return Image(mask);
}

CoreFilterObject defaultSettings() {
    CoreFilterObject settings;
    settings.saturationAmount = 100;
    settings.inFocusVividness = 50;
    return settings;
}

EffectsObject preset(const char* title) {
    for (const auto& effect : tintwell::adjust::addObjectsInEffectsArray()) {
        if (effect.strPresetTitle == title) return effect;
    }
    return {};
}

// The work of one preview refresh: the effect on two copies, then both pipelines.
void previewRefresh(benchmark::State& state, const char* effectTitle, float backgroundBlur) {
    const Image working = photoOfSize(1000, 750);
    const EffectsObject effect = preset(effectTitle);
    CoreFilterObject settings = defaultSettings();
    settings.blurAmount = backgroundBlur;
    const ProcessCounters counters(state);
    for (auto _ : state) {
        const Image forForeground = adjust::applyEffectOnImage(working, effect);
        const Image forBackground = adjust::applyEffectOnImage(working, effect);
        benchmark::DoNotOptimize(compose::applyfilterOnBlurImage(forBackground, "", settings));
        benchmark::DoNotOptimize(compose::applyfilterOnInFocusImage(forForeground, "", settings));
    }
}

void BM_PreviewRefreshNone(benchmark::State& state) { previewRefresh(state, "None", 0); }
void BM_PreviewRefreshBackgroundBlur100(benchmark::State& state) {
    previewRefresh(state, "None", 100);
}
void BM_PreviewRefreshHighlight(benchmark::State& state) { previewRefresh(state, "Highlight", 0); }

void BM_BlendBothMasks(benchmark::State& state) {
    const Image working = photoOfSize(1000, 750);
    const Image grey = compose::applyfilterOnBlurImage(working, "", defaultSettings());
    const Image foreground = working;
    const Image native = softMask(1000, 750, cv::Scalar(0, 0, 0, 255));
    const Image recolour = softMask(1000, 750, cv::Scalar(255, 128, 0, 255));
    const ProcessCounters counters(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            tintwell::compose::splashComposite(grey, foreground, native, recolour));
    }
}

// Export-sized work: both pipelines on a 24-megapixel photo and the composite through both
// masks (scaled up from the working size, as the export does).
void fullResolution(benchmark::State& state, float backgroundBlur) {
    const Image photo = photoOfSize(6000, 4000);
    const Image native = softMask(1000, 667, cv::Scalar(0, 0, 0, 255));
    const Image recolour = softMask(1000, 667, cv::Scalar(255, 128, 0, 255));
    CoreFilterObject settings = defaultSettings();
    settings.blurAmount = backgroundBlur;
    const ProcessCounters counters(state);
    for (auto _ : state) {
        const Image grey = compose::applyfilterOnBlurImage(photo, "", settings);
        const Image foreground = compose::applyfilterOnInFocusImage(photo, "", settings);
        benchmark::DoNotOptimize(
            tintwell::compose::splashComposite(grey, foreground, native, recolour));
    }
}

// The argument is the background blur amount: 0; 4 (sigma 4.8, kept at full resolution in
// half floats); 10 and 100 (sigma 12 and 120, on reduced grids).
void BM_FullResolution24MP(benchmark::State& state) {
    fullResolution(state, float(state.range(0)));
}

}  // namespace

BENCHMARK(BM_PreviewRefreshNone)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PreviewRefreshBackgroundBlur100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PreviewRefreshHighlight)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BlendBothMasks)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FullResolution24MP)
    ->Arg(0)
    ->Arg(4)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
