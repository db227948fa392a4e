// The 64-bit millisecond count widened from successive 32-bit readings.
#include <gtest/gtest.h>

#include <vector>

#include "compat/tick_count.h"

using lumora::WidenTickCount;

namespace {

struct TickCase {
    const char* name;
    std::vector<uint32_t> readings;
    uint64_t last;  // the count after the last reading
};

// In the row with two wraps, 5 is below 0xF0000000, so 2^32 is added; the climb back adds nothing;
// 7 is below again, giving 2 x 2^32 + 7.
const TickCase TICK_CASES[] = {
    {"first reading as it is", {123456}, 123456},
    {"steady counting", {5, 6, 6, 900}, 900},
    {"a wrap adds 2^32", {0xFFFFFFF0u, 0x10}, 0x100000010ull},
    {"the wrap to exactly 0", {0xFFFFFFFFu, 0}, 0x100000000ull},
    {"two wraps", {0xF0000000u, 5, 0xF0000000u, 7}, 0x200000007ull},
    {"a repeated reading after a wrap is no second wrap", {0xFFFFFFFFu, 3, 3, 4}, 0x100000004ull},
};

}  // namespace

TEST(TickCount, WidensEachWrapOnce)
{
    for (const TickCase& c : TICK_CASES) {
        uint64_t count = 0;
        uint64_t previous = 0;
        for (uint32_t reading : c.readings) {
            // The last count is the only state: a reading below its low 32 bits means a wrap.
            // Readings must therefore come less than 2^32 ms, about 49.7 days, apart, or a wrap
            // goes unseen.
            count = WidenTickCount(count, reading);
            EXPECT_GE(count, previous) << c.name;
            EXPECT_EQ(static_cast<uint32_t>(count), reading) << c.name;
            previous = count;
        }
        EXPECT_EQ(count, c.last) << c.name;
    }
}
