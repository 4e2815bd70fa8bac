#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintwell::cli {

// The command line of a subcommand: one positional PHOTO and options that take one value each.
struct CommandLine {
    std::string photo;
    std::map<std::string, std::string, std::less<>> options;
    std::string error;  // empty when the line is well formed; otherwise names the problem

    const std::string* option(std::string_view name) const;
};

// valueOptions lists the accepted options ("-o", "--quality", ...); "--output" is read as
// "-o". A missing PHOTO, an unknown option, an option without its value or a repeated one is
// an error.
CommandLine parseCommandLine(const std::vector<std::string>& args,
                             const std::vector<std::string_view>& valueOptions);

// A lossy-compression quality from 0 to 1.
std::optional<double> parseQuality(const std::string& text);

// The extension of a path without the dot, lower-cased.
std::string lowerExtension(const std::string& path);

// The whole content of a text file; nothing when it cannot be read.
std::optional<std::string> readTextFile(const std::string& path);

}  // namespace tintwell::cli
