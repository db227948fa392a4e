#pragma once
// A 64-bit millisecond count widened from the 32-bit one, for systems whose
// kernel has only the latter.
#include <cstdint>

namespace lumora {

// The count after `reading` of the 32-bit counter, given the count returned
// last: a reading below the last one's low half means the counter wrapped
// (every 49.7 days), which holds as long as it is read once per wrap.
inline uint64_t WidenTickCount(uint64_t last, uint32_t reading)
{
    uint64_t wraps = last >> 32;
    if (reading < static_cast<uint32_t>(last))
        ++wraps;
    return (wraps << 32) | reading;
}

}  // namespace lumora
