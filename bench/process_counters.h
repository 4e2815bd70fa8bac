// CPU time of the whole process per iteration (all threads), which is what the work costs on
// a machine whose cores other programs share, and the process's peak resident size.
#pragma once

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>

namespace tintwell::bench {

inline double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Counts from its construction to its destruction.
class ProcessCounters {
  public:
    explicit ProcessCounters(benchmark::State& state)
        : state_(state), start_(processCpuSeconds()) {}
    ~ProcessCounters() {
        const double iterations =
            double(std::max<benchmark::IterationCount>(state_.iterations(), 1));
        state_.counters["cpu_ms_all_threads"] = (processCpuSeconds() - start_) * 1000 / iterations;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        state_.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024;
    }

  private:
    benchmark::State& state_;
    double start_;
};

}  // namespace tintwell::bench
