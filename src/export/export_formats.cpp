#include "export/export_formats.h"

#include <algorithm>

namespace tintwell::exporting {

std::vector<std::string> exportFormatList(const std::string& photoExtension) {
    std::vector<std::string> formats = {"jpeg", "tiff", "bmp", "gif", "png"};
    struct Front {
        const char* lower;
        const char* upper;
        const char* offered;  // the entry that moves to the front
        const char* shown;    // the extension it is offered as
    };
    static const Front fronts[] = {
        {"png", "PNG", "png", "png"},     {"jpeg", "JPEG", "jpeg", "jpeg"},
        {"jpg", "JPG", "jpeg", "jpg"},    {"bmp", "BMP", "bmp", "bmp"},
        {"tiff", "TIFF", "tiff", "tiff"}, {"gif", "GIF", "gif", "gif"}};
    for (const auto& front : fronts) {
        if (photoExtension != front.lower && photoExtension != front.upper) continue;
        formats.erase(std::find(formats.begin(), formats.end(), front.offered));
        formats.insert(formats.begin(), front.shown);
    }
    return formats;
}

}  // namespace tintwell::exporting
