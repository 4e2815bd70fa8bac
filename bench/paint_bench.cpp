// Mask updates at a 1000 x 750 working image, as the editing screen runs them after every
// drag event: both masks rebuilt from the whole stroke list. The recorded history is made of
// strokes of 50 drag segments, each about 8 points long (a brisk pointer), wandering over the
// canvas; brush diameters are slider values (stamp = 3.24 x diameter points).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>

#include "compose/mask_renderer.h"
#include "paint/ak_paint_control.h"
#include "paint/brush_tips.h"
#include "paint/stroke_canvas.h"
#include "paint/stroke_recorder.h"
#include "process_counters.h"

namespace {

using namespace tintwell;
using paint::BrushStrokeMode;
using platform::Point;
using platform::Size;

constexpr Size kWorkingSize{1000, 750};
constexpr int kSegmentsPerStroke = 50;
constexpr double kSegmentLength = 8;

// An on-screen session without a widget, painting random strokes.
class Session {
  public:
    Session(int diameter, BrushStrokeMode mode) : mode_(mode) {
        canvas_.setFrameSize(kWorkingSize);
        paint::setBrushForStrokeMode(control_, mode, {0.9, 0.3, 0.1, 1});
        recorder_.setBrushColorType(mode);
        control_.setHardness(0.5f);
        control_.setLineWidth(2.0f * float(diameter));
    }

    void recordSegments(int count) {
        for (int i = 0; i < count; ++i, ++recorded_) {
            if (recorded_ % kSegmentsPerStroke == 0) {
                recorder_.mouseUp();
                position_ = {uniform(50, 950), uniform(50, 700)};
                recorder_.mouseDown(position_);
            }
            dragOnce();
        }
    }

    // One drag event: a segment of about 8 points, turning a little, kept inside the canvas.
    void dragOnce() {
        heading_ += uniform(-0.4, 0.4);
        Point next{position_.x + kSegmentLength * std::cos(heading_),
                   position_.y + kSegmentLength * std::sin(heading_)};
        if (next.x < 5 || next.x > 995 || next.y < 5 || next.y > 745) {
            heading_ += 3.14159;
            next = position_;
        }
        position_ = next;
        recorder_.mouseDragged(position_);
    }

    paint::StrokeRecorder& recorder() { return recorder_; }

    void updateMasks(compose::MaskRenderer& renderer) const {
        benchmark::DoNotOptimize(
            renderer.updateNativeMaskImage(recorder_.arrAllPoints(), kWorkingSize, kWorkingSize));
        benchmark::DoNotOptimize(renderer.updateRecoloredMaskImage(recorder_.arrAllPoints(),
                                                                   kWorkingSize, kWorkingSize));
    }

  private:
    double uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }

    BrushStrokeMode mode_;
    paint::StrokeCanvas canvas_;
    paint::AKPaintControl control_{&canvas_};
    paint::StrokeRecorder recorder_{canvas_};
    std::mt19937 random_{7};
    Point position_;
    double heading_ = 0;
    int recorded_ = 0;
};

double medianMilliseconds(std::vector<double> seconds) {
    std::sort(seconds.begin(), seconds.end());
    return seconds.empty() ? 0 : seconds[seconds.size() / 2] * 1000;
}

// Without the brush tips every stamp paints nothing, and the figures would look fine.
bool foundBrushTips(benchmark::State& state) {
    if (paint::missingBrushTips().empty()) return true;
    state.SkipWithError(
        "brush tips not found: run from the build's bin folder or set TINTWELL_RESOURCE_DIR");
    return false;
}

// The update after one new drag segment, with the history already rendered once.
void updateAfterOneSegment(benchmark::State& state, BrushStrokeMode mode) {
    if (!foundBrushTips(state)) return;
    Session session(int(state.range(0)), mode);
    session.recordSegments(int(state.range(1)));
    compose::MaskRenderer renderer;
    session.updateMasks(renderer);
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        session.dragOnce();
        session.updateMasks(renderer);
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["median_ms"] = medianMilliseconds(times);
}

void BM_UpdateAfterNativeSegment(benchmark::State& state) {
    updateAfterOneSegment(state, BrushStrokeMode::NativeColor);
}

void BM_UpdateAfterRecolorSegment(benchmark::State& state) {
    updateAfterOneSegment(state, BrushStrokeMode::Recolor);
}

// Wall and process CPU seconds (all threads) of some taps and the update after them: on a
// machine whose cores other programs share, the CPU time tells what the work costs.
struct TapTimes {
    std::vector<double> wall;
    std::vector<double> cpu;
};

// Times `taps` taps of the recorder's undo or redo and the mask update after them.
void timeTaps(TapTimes& times, Session& session, compose::MaskRenderer& renderer,
              void (paint::StrokeRecorder::*tap)(), int taps) {
    const double cpuStart = bench::processCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < taps; ++i) (session.recorder().*tap)();
    session.updateMasks(renderer);
    times.wall.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    times.cpu.push_back(bench::processCpuSeconds() - cpuStart);
}

// The memory of each mask's undo store, in megabytes.
void reportStores(benchmark::State& state, const compose::MaskRenderer& renderer) {
    state.counters["native_store_MB"] = double(renderer.nativeCanvas().storeBytes()) / (1 << 20);
    state.counters["recolor_store_MB"] = double(renderer.recolorCanvas().storeBytes()) / (1 << 20);
    state.counters["recolor_versions"] = double(renderer.recolorCanvas().versionCounts().size());
}

// The medians and the slowest update, which tells whether some update stamped a long way.
void reportUndoRedo(benchmark::State& state, const TapTimes& undo, const TapTimes& redo) {
    state.counters["undo_median_ms"] = medianMilliseconds(undo.wall);
    state.counters["redo_median_ms"] = medianMilliseconds(redo.wall);
    state.counters["undo_cpu_median_ms"] = medianMilliseconds(undo.cpu);
    state.counters["redo_cpu_median_ms"] = medianMilliseconds(redo.cpu);
    state.counters["undo_max_ms"] = *std::max_element(undo.wall.begin(), undo.wall.end()) * 1000;
    state.counters["redo_max_ms"] = *std::max_element(redo.wall.begin(), redo.wall.end()) * 1000;
}

// Per iteration: `taps` undo taps and the mask update, then as many redo taps and the update.
void measureUndoRedo(benchmark::State& state, Session& session, compose::MaskRenderer& renderer,
                     int taps) {
    TapTimes undo;
    TapTimes redo;
    for (auto _ : state) {
        timeTaps(undo, session, renderer, &paint::StrokeRecorder::btnUndoTapped, taps);
        timeTaps(redo, session, renderer, &paint::StrokeRecorder::btnRedoTapped, taps);
    }
    reportUndoRedo(state, undo, redo);
}

// Undo of the last stroke (the tiles of the version kept where it began come back) and its
// redo (the tiles of the version kept at the undo), each followed by the mask update, after a
// history rendered in one update (so only the versions at stroke starts are kept).
void BM_UndoRedoLastStroke(benchmark::State& state) {
    if (!foundBrushTips(state)) return;
    Session session(int(state.range(0)), BrushStrokeMode::NativeColor);
    session.recordSegments(int(state.range(1)));
    compose::MaskRenderer renderer;
    session.updateMasks(renderer);
    measureUndoRedo(state, session, renderer, 1);
}

// The history as the editing screen builds it: both masks updated after every drag event.
void paintWithUpdates(Session& session, compose::MaskRenderer& renderer, int segments) {
    for (int i = 0; i < segments; ++i) {
        session.recordSegments(1);
        session.updateMasks(renderer);
    }
    session.recorder().mouseUp();
}

// Undo taps one at a time from the last stroke back to the stroke `depth` places from the end,
// each followed by the mask update as the editing screen does it, then redo taps back to the
// last stroke. Depth 1 is the last stroke alone; the largest depth reaches the first stroke.
void BM_UndoRedoAtDepth(benchmark::State& state) {
    if (!foundBrushTips(state)) return;
    Session session(int(state.range(0)), BrushStrokeMode(state.range(3)));
    compose::MaskRenderer renderer;
    paintWithUpdates(session, renderer, int(state.range(1)));
    reportStores(state, renderer);
    TapTimes undo;
    TapTimes redo;
    for (auto _ : state) {
        for (int i = 0; i < state.range(2); ++i) {
            timeTaps(undo, session, renderer, &paint::StrokeRecorder::btnUndoTapped, 1);
        }
        for (int i = 0; i < state.range(2); ++i) {
            timeTaps(redo, session, renderer, &paint::StrokeRecorder::btnRedoTapped, 1);
        }
    }
    reportUndoRedo(state, undo, redo);
}

// `strokes` undo taps and then one mask update (taps made while an update runs are picked up
// together), then as many redo taps and an update.
void BM_UndoRedoJump(benchmark::State& state) {
    if (!foundBrushTips(state)) return;
    Session session(int(state.range(0)), BrushStrokeMode::NativeColor);
    compose::MaskRenderer renderer;
    paintWithUpdates(session, renderer, int(state.range(1)));
    reportStores(state, renderer);
    measureUndoRedo(state, session, renderer, int(state.range(2)));
}

// Both masks from scratch, with versions at stroke starts as the editor keeps them or without
// them as the CLI renders.
void replayFromScratch(benchmark::State& state, bool keepsVersions) {
    if (!foundBrushTips(state)) return;
    Session session(int(state.range(0)), BrushStrokeMode(state.range(2)));
    session.recordSegments(int(state.range(1)));
    const bench::ProcessCounters counters(state);
    for (auto _ : state) {
        std::optional<compose::MaskRenderer> renderer;
        if (keepsVersions) {
            renderer.emplace();
        } else {
            renderer.emplace(compose::MaskRenderer::SingleRender{});
        }
        session.updateMasks(*renderer);
        if (keepsVersions) reportStores(state, *renderer);
    }
}

// What every update would cost without the raster cache.
void BM_FullReplay(benchmark::State& state) { replayFromScratch(state, true); }

// The stamping alone.
void BM_SingleRender(benchmark::State& state) { replayFromScratch(state, false); }

void updateArguments(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"diameter", "segments"})->Unit(benchmark::kMillisecond)->Iterations(100);
    for (const int diameter : {10, 40, 100}) {
        for (const int segments : {100, 1000, 10000}) bench->Args({diameter, segments});
    }
}

BENCHMARK(BM_UpdateAfterNativeSegment)->Apply(updateArguments);
BENCHMARK(BM_UpdateAfterRecolorSegment)
    ->ArgNames({"diameter", "segments"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100)
    ->Args({40, 10000});
BENCHMARK(BM_UndoRedoLastStroke)
    ->ArgNames({"diameter", "segments"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Args({40, 10000})
    ->Args({100, 10000});
// Modes: 0 native colour (its black saturates, so most of a big brush's stamps can be
// skipped), 2 recolour (a tint colour, so every stamp is blended in full).
BENCHMARK(BM_UndoRedoAtDepth)
    ->ArgNames({"diameter", "segments", "depth", "mode"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->ArgsProduct({{40, 100}, {10000}, {1}, {0, 2}});
BENCHMARK(BM_UndoRedoAtDepth)
    ->ArgNames({"diameter", "segments", "depth", "mode"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->ArgsProduct({{40, 100}, {10000}, {10, 10000 / kSegmentsPerStroke}, {0, 2}});
BENCHMARK(BM_UndoRedoJump)
    ->ArgNames({"diameter", "segments", "strokes"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->ArgsProduct({{40, 100}, {10000}, {10, 10000 / kSegmentsPerStroke - 1}});
BENCHMARK(BM_FullReplay)
    ->ArgNames({"diameter", "segments", "mode"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->ArgsProduct({{10, 40, 100}, {10000}, {0, 2}});

BENCHMARK(BM_SingleRender)
    ->ArgNames({"diameter", "segments", "mode"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->ArgsProduct({{10, 40, 100}, {10000}, {0, 2}});

}  // namespace
