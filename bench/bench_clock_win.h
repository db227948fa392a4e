#pragma once
// The clock and the summary the Wine benchmarks share.
#include <windows.h>

#include <algorithm>
#include <vector>

namespace lumora::bench {

// The architecture the figures are for.
constexpr const char* Arch()
{
    return sizeof(void*) == 8 ? "x86_64" : "i686";
}

// Seconds and milliseconds from the performance counter.
inline double NowSeconds()
{
    static const double ticksPerSecond = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / ticksPerSecond;
}

inline double NowMs()
{
    return NowSeconds() * 1e3;
}

inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace lumora::bench
