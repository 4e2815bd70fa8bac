#pragma once

#include <cstdio>
#include <string>

#include "export/export_snapshot.h"

namespace tintwell::cli {

// What the writing step needs to write PHOTO's edited pixels to OUT: the photo's file facts,
// the formats the editor would offer for it, OUT's extension as the chosen type, the quality.
exporting::ExportSnapshot writingSnapshot(const std::string& photo, const std::string& out,
                                          double quality);

// Reports a failed write the way the editor explains it: the destination's message key first,
// then the alert's title key. Answers the exit code.
int reportWriteFailure(const std::string& out);

// Standard error of a step, held back so that a refusal's key can be written before the
// decoder's own diagnostics.
class HeldDiagnostics {
  public:
    HeldDiagnostics();
    ~HeldDiagnostics() { release({}); }
    HeldDiagnostics(const HeldDiagnostics&) = delete;
    HeldDiagnostics& operator=(const HeldDiagnostics&) = delete;

    // Puts standard error back and writes `first` (when not empty), then what was held.
    void release(const std::string& first);

  private:
    std::FILE* file_;
    int saved_ = -1;
};

}  // namespace tintwell::cli
