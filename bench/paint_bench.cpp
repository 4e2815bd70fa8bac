// Mask updates at a 1000 x 750 working image, as the editing screen runs them after every
// drag event: both masks rebuilt from the whole stroke list. The recorded history is made of
// strokes of 50 drag segments, each about 8 points long (a brisk pointer), wandering over the
// canvas; brush diameters are slider values (stamp = 3.24 x diameter points).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "compose/mask_renderer.h"
#include "paint/ak_paint_control.h"
#include "paint/stroke_canvas.h"
#include "paint/stroke_recorder.h"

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
        for (int i = 0; i < count; ++i) {
            if (i % kSegmentsPerStroke == 0) {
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
};

double medianMilliseconds(std::vector<double> seconds) {
    std::sort(seconds.begin(), seconds.end());
    return seconds.empty() ? 0 : seconds[seconds.size() / 2] * 1000;
}

// The update after one new drag segment, with the history already rendered once.
void updateAfterOneSegment(benchmark::State& state, BrushStrokeMode mode) {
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

// Undo of the last stroke (the raster comes back from the checkpoint taken where it began)
// and its redo (its segments are stamped again), each followed by the mask update.
void BM_UndoRedoLastStroke(benchmark::State& state) {
    Session session(int(state.range(0)), BrushStrokeMode::NativeColor);
    session.recordSegments(int(state.range(1)));
    compose::MaskRenderer renderer;
    session.updateMasks(renderer);
    std::vector<double> undo;
    std::vector<double> redo;
    auto timed = [&session, &renderer](std::vector<double>& times, auto action) {
        const auto start = std::chrono::steady_clock::now();
        action();
        session.updateMasks(renderer);
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    };
    for (auto _ : state) {
        timed(undo, [&session] { session.recorder().btnUndoTapped(); });
        timed(redo, [&session] { session.recorder().btnRedoTapped(); });
    }
    state.counters["undo_median_ms"] = medianMilliseconds(undo);
    state.counters["redo_median_ms"] = medianMilliseconds(redo);
}

// Both masks from scratch: what every update would cost without the raster cache.
void BM_FullReplay(benchmark::State& state) {
    Session session(int(state.range(0)), BrushStrokeMode::NativeColor);
    session.recordSegments(int(state.range(1)));
    for (auto _ : state) {
        compose::MaskRenderer renderer;
        session.updateMasks(renderer);
    }
}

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
BENCHMARK(BM_FullReplay)
    ->ArgNames({"diameter", "segments"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Args({10, 10000})
    ->Args({40, 10000})
    ->Args({100, 10000});

}  // namespace
