// Reading and writing a 24-megapixel photo: the full upright decode the editor and the export
// start from, the preview thumbnail, and the JPEG and PNG writers of the export.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench_photos.h"
#include "export/export_formats.h"
#include "export/image_encoder.h"
#include "filters/decoding.h"
#include "platform/imageio/image_probe.h"
#include "platform/imageio/image_source.h"

namespace {

namespace fs = std::filesystem;
using namespace tintwell;
using bench::workFolder;

const std::string& photo24() { return bench::largePhoto(6000, 4000); }

const platform::Image& decoded24() {
    static const platform::Image image = platform::imageio::decodeUpright(photo24()).image;
    return image;
}

void DecodeUpright24MP(benchmark::State& state) {
    photo24();
    for (auto _ : state) benchmark::DoNotOptimize(platform::imageio::decodeUpright(photo24()));
}
BENCHMARK(DecodeUpright24MP)->Unit(benchmark::kMillisecond)->UseRealTime();

// The editor's full-resolution decode: the probe of the file, then the decoder.
void EditorDecode24MP(benchmark::State& state) {
    photo24();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            filters::getImageWithFixedOrientionFromUrl(platform::imageio::probeFile(photo24())));
    }
}
BENCHMARK(EditorDecode24MP)->Unit(benchmark::kMillisecond)->UseRealTime();

void Thumbnail1000Wide(benchmark::State& state) {
    photo24();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            platform::imageio::thumbnail(platform::imageio::probeFile(photo24()), {1000, 1000}));
}
BENCHMARK(Thumbnail1000Wide)->Unit(benchmark::kMillisecond)->UseRealTime();

// The export writer: encode, metadata, temporary file, flush to disk, rename.
void Write24MP(benchmark::State& state, const char* extension, double quality) {
    const auto& image = decoded24();
    exporting::ExportSnapshot snapshot;
    snapshot.arrformatsSupportedByIM = exporting::exportFormatList(extension);
    snapshot.compressionRatio = quality;
    const std::string out = (workFolder() / (std::string("out.") + extension)).string();
    for (auto _ : state) {
        if (!exporting::saveImageInSelectedFormat(0, out, image, snapshot))
            state.SkipWithError("write failed");
    }
    state.counters["bytes"] = double(fs::file_size(out));
}
BENCHMARK_CAPTURE(Write24MP, Jpeg90, "jpg", 0.9)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Write24MP, Png, "png", 1.0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
