#include "cli/cli_output.h"

#include <unistd.h>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "export/destination_checks.h"
#include "export/export_formats.h"

namespace tintwell::cli {

exporting::ExportSnapshot writingSnapshot(const std::string& photo, const std::string& out,
                                          double quality) {
    exporting::ExportSnapshot snapshot;
    snapshot.selectedImageFile = exporting::PhotoFile::initWithFileUrl(photo);
    snapshot.arrformatsSupportedByIM =
        exporting::exportFormatList(snapshot.selectedImageFile.fileExtension);
    snapshot.fileTypeToExportImage = lowerExtension(out);
    snapshot.compressionRatio = quality;
    return snapshot;
}

int reportWriteFailure(const std::string& out) {
    std::fprintf(stderr, "%s\n%s\n", exporting::showDestinationError(out).c_str(),
                 exporting::kErrorCantSaveImage);
    return kExitRefused;
}

HeldDiagnostics::HeldDiagnostics() : file_(std::tmpfile()) {
    std::fflush(stderr);
    saved_ = ::dup(2);
    if (file_ && saved_ >= 0) ::dup2(::fileno(file_), 2);
}

void HeldDiagnostics::release(const std::string& first) {
    std::fflush(stderr);
    if (saved_ >= 0) {
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    if (!first.empty()) std::fprintf(stderr, "%s\n", first.c_str());
    if (!file_) return;
    std::rewind(file_);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) {
        std::fwrite(buffer, 1, n, stderr);
    }
    std::fclose(file_);
    file_ = nullptr;
}

}  // namespace tintwell::cli
