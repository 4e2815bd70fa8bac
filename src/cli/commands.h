#pragma once

#include <string>
#include <vector>

namespace tintwell::cli {

// Exit codes shared by every subcommand.
inline constexpr int kExitOk = 0;
inline constexpr int kExitRefused =
    1;  // photo refused or file not written; error key first on stderr
inline constexpr int kExitUsage = 2;  // bad arguments or malformed input files

// Each subcommand takes the arguments after its name.
int runInfo(const std::vector<std::string>& args);     // cli_info.cpp
int runConvert(const std::vector<std::string>& args);  // cli_convert.cpp
int runRender(const std::vector<std::string>& args);   // cli_render.cpp

}  // namespace tintwell::cli
