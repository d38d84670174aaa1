// The figures the benchmarks judge timed samples by: the median, and the mean with the 99th percentile.
#pragma once

#include <algorithm>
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

}  // namespace bench
