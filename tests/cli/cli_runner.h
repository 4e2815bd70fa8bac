#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace tintwell::testing {

// One run of tintwell-cli: exit code (-1 when killed by a signal) and both output streams.
struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
    std::string firstErrorLine() const { return err.substr(0, err.find('\n')); }
};

// What a run changes around the CLI: NAME=value entries over the test's own environment, and
// a limit on its address space in bytes (0: none), set through util-linux's prlimit.
struct CliOptions {
    std::vector<std::string> environment;
    long long addressSpaceLimit = 0;
};

inline std::string readWhole(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Runs the CLI with the arguments as they are (no shell).
inline CliRun runCli(const std::vector<std::string>& args, const CliOptions& options = {}) {
    const ScratchFolder folder("cli-run");
    const auto outPath = folder / "out";
    const auto errPath = folder / "err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    std::vector<std::string> argv;
    if (options.addressSpaceLimit > 0) {
        argv = {"prlimit", "--as=" + std::to_string(options.addressSpaceLimit), "--"};
    }
    argv.push_back(TINTWELL_CLI);
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (auto& arg : argv) pointers.push_back(arg.data());
    pointers.push_back(nullptr);

    std::vector<std::string> environment = options.environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string current = *entry;
        const std::string name = current.substr(0, current.find('=') + 1);
        bool replaced = false;
        for (const std::string& added : options.environment) replaced |= added.starts_with(name);
        if (!replaced) environment.push_back(current);
    }
    std::vector<char*> environmentPointers;
    for (auto& entry : environment) environmentPointers.push_back(entry.data());
    environmentPointers.push_back(nullptr);

    CliRun run;
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv.front().c_str(), &actions, nullptr, pointers.data(),
                     environmentPointers.data()) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = readWhole(outPath);
    run.err = readWhole(errPath);
    return run;
}

}  // namespace tintwell::testing
