#pragma once

#include <string>

#include "export/export_snapshot.h"
#include "platform/diagnostics.h"
#include "platform/imageio/image_probe.h"

namespace tintwell::cli {

// What the writing step needs to write the photo's edited pixels to OUT: the photo's file
// facts, the formats the editor would offer for it, OUT's extension as the chosen type, the
// quality.
exporting::ExportSnapshot writingSnapshot(const platform::imageio::ProbedFile& photo,
                                          const std::string& out, double quality);

// Reports a failure on standard error: the message key alone on the first line, then its
// English text after the name of the file it concerns, then the decoder's lines. Answers the
// exit code.
int reportFailure(const std::string& file, const platform::Diagnostics& diagnostics);

// Reports a failed write the way the editor explains it, by the destination's message key.
int reportWriteFailure(const std::string& out);

}  // namespace tintwell::cli
