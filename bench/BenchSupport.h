// SPDX-License-Identifier: GPL-3.0-or-later
// What the benchmark programs share: the middle of their measures and their few options.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace Payquill::Bench {

// The middle value, or the mean of the two middle ones; values must not be empty.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The number after an option such as "--checks", or fallback when it is not given.
inline int intOption(int argc, char **argv, const char *name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return std::atoi(argv[i + 1]);
    return fallback;
}

} // namespace Payquill::Bench
