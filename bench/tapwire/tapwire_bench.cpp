// Cost of the hook rules for key events that match nothing: what every
// program pays per key while the hook is installed. Counts the allocations
// and the platform calls made on that path (both must stay 0 with the zoom
// trigger off).
#include "hooklib/hook_rules.h"

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// Replacing the global operators pairs malloc with free by design; GCC sees
// only the inlined halves.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

using namespace tapwire;

class CCountingEnv final : public IHookEnv {
public:
    void StartProgram(HotProgram) override { ++m_nCalls; }
    void NotifyHost(int) override { ++m_nCalls; }
    bool IsKeyDown(uint16_t, KeySource) override
    {
        ++m_nCalls;
        return false;
    }
    bool IsFocusThread() override
    {
        ++m_nCalls;
        return true;
    }
    bool HasZoomWindow() override
    {
        ++m_nCalls;
        return true;
    }
    bool IsZoomWindowVisible() override
    {
        ++m_nCalls;
        return false;
    }
    void ShowZoomWindow(bool) override { ++m_nCalls; }
    long m_nCalls = 0;
};

struct Event {
    uint64_t wParam;
    int64_t lParam;
};

// Letters and digits, each pressed and released: none is a hot key.
std::array<Event, 128> UnmatchedEvents()
{
    std::array<Event, 128> events{};
    for (size_t i = 0; i < events.size(); ++i) {
        const uint32_t scan = 0x02 + static_cast<uint32_t>(i / 2) % 0x30;  // 0x02..0x31
        const uint32_t up = (i % 2) ? 0xC0000000u : 0;
        events[i] = {0x30 + i / 2 % 0x30, static_cast<int32_t>(1u | scan << 16 | up)};
    }
    return events;
}

// The floor: a call the compiler cannot see through, as the hook procedure's
// own call into the rules is.
[[gnu::noinline]] bool EmptyRules(int code, uint64_t wParam, int64_t lParam)
{
    benchmark::DoNotOptimize(code);
    benchmark::DoNotOptimize(wParam);
    benchmark::DoNotOptimize(lParam);
    return false;
}

void Report(benchmark::State& state, long allocationsBefore, const CCountingEnv& env)
{
    const auto n = static_cast<double>(state.iterations());
    state.counters["allocs/event"] = static_cast<double>(g_allocations.load() - allocationsBefore) / n;
    state.counters["platform calls/event"] = static_cast<double>(env.m_nCalls) / n;
}

void BM_EmptyCall(benchmark::State& state)
{
    const auto events = UnmatchedEvents();
    size_t i = 0;
    for (auto _ : state) {
        const Event& e = events[i++ % events.size()];
        benchmark::DoNotOptimize(EmptyRules(0, e.wParam, e.lParam));
    }
}
BENCHMARK(BM_EmptyCall);

void RunUnmatched(benchmark::State& state, const ZoomTriggerSettings& zoom)
{
    const auto events = UnmatchedEvents();
    CCountingEnv env;
    int32_t notifyKeySeen = 0;
    const long before = g_allocations.load();
    size_t i = 0;
    for (auto _ : state) {
        const Event& e = events[i++ % events.size()];
        benchmark::DoNotOptimize(RunKeyboardHook(0, e.wParam, e.lParam, notifyKeySeen, zoom, env));
    }
    Report(state, before, env);
}

void BM_UnmatchedKey_ZoomOff(benchmark::State& state)
{
    RunUnmatched(state, {});
}
BENCHMARK(BM_UnmatchedKey_ZoomOff);

// Armed, trigger up: one key-state query, and in hold mode a hide request
// for every event (under Wine a no-op call for a hidden window).
ZoomTriggerSettings Armed(bool toggle)
{
    ZoomTriggerSettings zoom;
    zoom.bEnabled = true;
    zoom.nKey = 0x78;
    zoom.nModifiers = ZOOM_MOD_CTRL;
    zoom.bToggle = toggle;
    return zoom;
}

void BM_UnmatchedKey_ZoomArmedHold(benchmark::State& state)
{
    RunUnmatched(state, Armed(false));
}
BENCHMARK(BM_UnmatchedKey_ZoomArmedHold);

void BM_UnmatchedKey_ZoomArmedToggle(benchmark::State& state)
{
    RunUnmatched(state, Armed(true));
}
BENCHMARK(BM_UnmatchedKey_ZoomArmedToggle);

}  // namespace

BENCHMARK_MAIN();
