/*
 * Parses the command line into one photo path and a map of value options. It also provides small
 * readers for an export quality, a lowercased extension and a whole file's text.
 */
#include "cli/cli_args.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/path_text.h"

namespace tintwell::cli {

const std::string* CommandLine::option(std::string_view name) const {
    const auto found = options.find(name);
    return found == options.end() ? nullptr : &found->second;
}

// Stops at the first error. A lone "-" counts as a path. An option always takes the next argument
// as its value, even one beginning with '-'. "--output" is stored as "-o", is accepted only when
// valueOptions lists "-o", and "--output a -o b" is refused as given twice.
CommandLine parseCommandLine(const std::vector<std::string>& args,
                             const std::vector<std::string_view>& valueOptions) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size() && line.error.empty(); ++i) {
        std::string name = args[i] == "--output" ? "-o" : args[i];
        const bool isOption = name.size() > 1 && name[0] == '-';
        if (!isOption) {
            if (line.photo.empty()) {
                line.photo = args[i];
            } else {
                line.error = "unexpected argument '" + args[i] + "'";
            }
        } else if (std::find(valueOptions.begin(), valueOptions.end(), name) ==
                   valueOptions.end()) {
            line.error = "unknown option '" + args[i] + "'";
        } else if (i + 1 >= args.size()) {
            line.error = "option '" + args[i] + "' needs a value";
        } else if (!line.options.emplace(name, args[i + 1]).second) {
            line.error = "option '" + args[i] + "' given twice";
        } else {
            ++i;
        }
    }
    if (line.error.empty() && line.photo.empty()) line.error = "no PHOTO given";
    return line;
}

// Accepts only text that strtod consumes entirely, with a value from 0 to 1 inclusive; NaN fails
// the range test, and "0.5x" and "" are refused.
std::optional<double> parseQuality(const std::string& text) {
    char* end = nullptr;
    const double quality = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !(quality >= 0 && quality <= 1)) {
        return std::nullopt;
    }
    return quality;
}

std::string lowerExtension(const std::string& path) {
    return platform::lowercased(platform::pathExtension(path));
}

std::optional<std::string> readTextFile(const std::string& path) {
    // Binary mode keeps the bytes unchanged; an empty file gives an empty string rather than
    // nothing.
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad()) return std::nullopt;
    return content.str();
}

}  // namespace tintwell::cli
