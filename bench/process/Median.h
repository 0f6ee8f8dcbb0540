#ifndef BENCH_PROCESS_MEDIAN_H
#define BENCH_PROCESS_MEDIAN_H

#include <algorithm>
#include <vector>

// The median of the samples (the mean of the middle two for an even count).
inline double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    return samples.size() % 2 == 1 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

#endif
