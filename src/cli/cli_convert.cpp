#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "cli/commands.h"
#include "export/destination_checks.h"
#include "export/export_formats.h"
#include "export/export_writer.h"
#include "export/image_encoder.h"
#include "filters/utils.h"

namespace tintwell::cli {

namespace {

constexpr const char* kUsage =
    "usage: tintwell-cli convert PHOTO -o OUT [--quality Q]  (Q in 0..1)\n";

struct ConvertArgs {
    std::string photo;
    std::string out;
    double quality = 0.9;
};

bool parseQuality(const std::string& text, double& quality) {
    char* end = nullptr;
    quality = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && quality >= 0 && quality <= 1;
}

std::optional<ConvertArgs> parse(const std::vector<std::string>& args) {
    ConvertArgs parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if ((arg == "-o" || arg == "--output") && hasValue) {
            parsed.out = args[++i];
        } else if (arg == "--quality" && hasValue) {
            if (!parseQuality(args[++i], parsed.quality)) return std::nullopt;
        } else if (parsed.photo.empty() && !arg.starts_with("-")) {
            parsed.photo = arg;
        } else {
            return std::nullopt;
        }
    }
    if (parsed.photo.empty() || parsed.out.empty()) return std::nullopt;
    return parsed;
}

std::string lowerExtension(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    if (!extension.empty()) extension.erase(0, 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension;
}

// Standard error of a step, held back so that a refusal's key can be written before it.
class HeldDiagnostics {
  public:
    HeldDiagnostics() : file_(std::tmpfile()) {
        std::fflush(stderr);
        saved_ = ::dup(2);
        if (file_ && saved_ >= 0) ::dup2(::fileno(file_), 2);
    }
    // Puts standard error back and writes what was held after `first`.
    void release(const std::string& first) {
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
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;)
            std::fwrite(buffer, 1, n, stderr);
        std::fclose(file_);
        file_ = nullptr;
    }
    ~HeldDiagnostics() { release({}); }

  private:
    std::FILE* file_;
    int saved_ = -1;
};

}  // namespace

int runConvert(const std::vector<std::string>& args) {
    const auto parsed = parse(args);
    const std::string type = parsed ? lowerExtension(parsed->out) : std::string();
    if (!parsed || !exporting::typeIdentifierForExtension(type)) {
        std::fputs(kUsage, stderr);
        if (parsed) std::fputs("OUT must end in .jpg, .jpeg, .png, .tiff, .bmp or .gif\n", stderr);
        return kExitUsage;
    }
    const auto& utils = filters::Utils::sharedUtils();
    if (const std::string key = utils.refusalKeyForFileAtPath(parsed->photo); !key.empty()) {
        std::fprintf(stderr, "%s\n", key.c_str());
        return kExitRefused;
    }
    std::string key;
    HeldDiagnostics diagnostics;
    const auto upright = utils.getImageWithFixedOrientionFromUrl(parsed->photo, &key);
    diagnostics.release(upright.empty() ? key : std::string());
    if (upright.empty()) return kExitRefused;
    exporting::ExportSnapshot snapshot;
    snapshot.selectedImageFile = exporting::PhotoFile::initWithFileUrl(parsed->photo);
    snapshot.arrformatsSupportedByIM =
        exporting::exportFormatList(snapshot.selectedImageFile.fileExtension);
    snapshot.fileTypeToExportImage = type;
    snapshot.compressionRatio = parsed->quality;
    if (!exporting::saveFilteredImageInDirectoryPath(parsed->out, upright, snapshot)) {
        std::fprintf(stderr, "%s\n%s\n", exporting::showDestinationError(parsed->out).c_str(),
                     exporting::kErrorCantSaveImage);
        return kExitRefused;
    }
    return kExitOk;
}

}  // namespace tintwell::cli
