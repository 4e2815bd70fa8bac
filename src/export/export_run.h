#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "adjust/core_filter_object.h"
#include "adjust/effects_object.h"
#include "export/export_snapshot.h"
#include "platform/diagnostics.h"
#include "platform/image.h"
#include "platform/imageio/image_probe.h"

namespace tintwell::exporting {

// Everything the background work of an export run reads, taken on the main thread when the
// run starts, so that edits made meanwhile do not reach the file being written.
struct ExportRequest {
    // The open photo's file, probed when the run starts (it may have changed since it was
    // opened) and decoded again.
    platform::imageio::ProbedFile photo;
    adjust::CoreFilterObject settings;  // the adjustment values at the start
    adjust::EffectsObject selectedEffectObj;
    platform::Image maskNativeColor;  // working size; empty when there is none
    platform::Image maskRecolor;      // working size; empty when there is none
    std::string pathToExportImage;    // empty: compute only, write nothing (sharing)
    ExportSnapshot writing;           // format list, chosen type, quality, source facts
    // Set from any thread to stop the run; a stopped run writes nothing and leaves any
    // existing file at the path as it was. May be empty.
    std::shared_ptr<const std::atomic<bool>> cancelRequested;
};

struct ExportOutcome {
    platform::Image result;  // the edited photo at full resolution, upright
    bool ok = false;         // computed, and written when a path was given
    // Why there is no result: the decoder's key ("ERROR_DAMAGED_FILE", ...) and its lines.
    // Empty when the result exists; a failed write is explained by showDestinationError.
    platform::Diagnostics diagnostics;
    bool cancelled = false;  // stopped by cancelRequested: no result, nothing written
};

// Why the open photo's file cannot be exported now, before a run decodes it again:
// "ERROR_PHOTO_NOT_AVAILABLE" when it is gone, "ERROR_ACCESS_DENIED" when it is locked;
// empty when the run may start.
std::string checkSourceBeforeRun(const std::string& imageUrl);

// The background work of an export run: the photo decoded again at full resolution and
// upright, the effect preset, both pipelines, the masks scaled to full size and composed by
// the splash rule, then, when a path is given, written atomically in the chosen format with
// the source's metadata and its stored orientation. Runs on any thread.
ExportOutcome performExportRun(const ExportRequest& request);

}  // namespace tintwell::exporting
