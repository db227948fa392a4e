#include "compat/tick_count64_win.h"

#include <atomic>

#include "compat/tick_count.h"

namespace lumora {

namespace {

// The count returned last, shared by every thread.
std::atomic<uint64_t> g_lastTickCount{0};

}  // namespace

ULONGLONG WINAPI WidenedTickCount()
{
    uint64_t last = g_lastTickCount.load();
    for (;;) {
        // Read after `last`, so a count another thread stored is never newer
        // than this reading and is not taken for a wrap.
        const uint64_t now = WidenTickCount(last, GetTickCount());
        if (now == last || g_lastTickCount.compare_exchange_weak(last, now))
            return now;
    }
}

TickCount64Fn TickCount64Of(HMODULE kernel)
{
    FARPROC found = kernel ? GetProcAddress(kernel, "GetTickCount64") : nullptr;
    if (!found)
        return WidenedTickCount;
    return reinterpret_cast<TickCount64Fn>(reinterpret_cast<void (*)()>(found));
}

}  // namespace lumora

#if defined(__i386__)
namespace {

ULONGLONG WINAPI FirstTickCount64();

}  // namespace

// The import slot the thread library calls through, under the name the
// import library would give it: the linker takes this definition and leaves
// GetTickCount64 out of the import table. Its first call fills it in.
extern "C" {
lumora::TickCount64Fn lumora_GetTickCount64_slot __asm__("__imp__GetTickCount64@0") = FirstTickCount64;
}

namespace {

ULONGLONG WINAPI FirstTickCount64()
{
    const lumora::TickCount64Fn found = lumora::TickCount64Of(GetModuleHandleW(L"kernel32.dll"));
    // Threads that race here store the same pointer.
    __atomic_store_n(&lumora_GetTickCount64_slot, found, __ATOMIC_RELEASE);
    return found();
}

}  // namespace
#endif
