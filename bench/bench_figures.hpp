// The figures the benchmarks judge timed samples by: the median, and the mean with the 99th percentile.
#pragma once

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace bench {

inline double median(std::vector<double> samples) {
    const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

struct MeanAndP99 {
    double mean = 0, p99 = 0;
};

inline MeanAndP99 meanAndP99(std::vector<double> samples) {
    MeanAndP99 f;
    for (double s : samples) f.mean += s;
    f.mean /= static_cast<double>(samples.size());
    std::sort(samples.begin(), samples.end());
    f.p99 = samples[samples.size() * 99 / 100];
    return f;
}

// Milliseconds each of `frames` calls of `frame` took.
template <class Frame>
std::vector<double> frameTimesMs(int frames, Frame&& frame) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> samples;
    samples.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        auto start = Clock::now();
        frame();
        samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return samples;
}

// The cores this process may run on (a `taskset` narrows them), which budgets by core count are judged for.
inline int usableCores() {
    cpu_set_t cpus;
    return sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 1;
}

}  // namespace bench
