// The polls' decisions when nothing changed, against an in-memory controller:
// what is left of a quiet tick once the device and the mixer cost nothing.
#include <benchmark/benchmark.h>

#include "stand_ins.h"
#include "status/battery.h"
#include "status/title_bar.h"

using namespace lumora;

namespace {

void QuietStatusPoll(benchmark::State& state)
{
    test::MemoryEc ec;
    ec.regs = {{EC_3G_CONTROL, 0x90}, {EC_WLAN_CONTROL, 0x08}};
    ec.tracing = false;
    BatteryState battery;
    int g3 = 1, wlan = 1, bt = 1;
    for (auto _ : state) {
        bool changed = battery.Update(255, 1);
        PollOutcome out = PollRadios(ec, changed, g3, wlan, bt);
        benchmark::DoNotOptimize(out);
        if (out.repaint)
            state.SkipWithError("a quiet poll asked for a repaint");
    }
}
BENCHMARK(QuietStatusPoll);

void QuietClockPoll(benchmark::State& state)
{
    int64_t last = 1000;
    int muted = 0;
    int64_t now = 1000;
    for (auto _ : state) {
        PollOutcome out = PollClock(now + 30, last, false, muted);
        benchmark::DoNotOptimize(out);
        if (out.repaint)
            state.SkipWithError("a quiet poll asked for a repaint");
    }
}
BENCHMARK(QuietClockPoll);

}  // namespace
