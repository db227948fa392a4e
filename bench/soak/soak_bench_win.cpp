// The long soak: the whole home screen on a scratch installation, driven by
// INTERACTIONS mixed interactions through real messages. Prints what the
// process holds at the start, after 1,000 and at the end, and the growth
// after the first 1,000 per 1,000 interactions.
//
//   soak_bench.exe [INTERACTIONS]
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "soak_driver.h"

using namespace lumora;

namespace {

void Print(const char* when, long done, const test::ResourceSample& s)
{
    char gdi[16] = "    -";  // not counted by this system
    if (s.gdiObjects)
        std::snprintf(gdi, sizeof gdi, "%5lu", static_cast<unsigned long>(s.gdiObjects));
    std::printf("%-18s %6ld  committed %8.1f KiB  handles %5lu  GDI %s  USER %5lu\n", when, done,
                static_cast<double>(s.committedBytes) / 1024.0, static_cast<unsigned long>(s.handles), gdi,
                static_cast<unsigned long>(s.userObjects));
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    const long count = argc > 1 ? std::wcstol(argv[1], nullptr, 10) : 10000;
    test::EnsureGdiplus();
    test::MessageBoxCatcher boxes;
    test::SoakRig rig;
    if (!rig.Ready()) {
        std::printf("the installation or the windows could not be made\n");
        return 1;
    }
    const test::ResourceSample start = test::SampleResources();
    Print("start", 0, start);
    test::ResourceSample warm = start;
    const DWORD began = GetTickCount();
    for (long i = 0; i < count; ++i) {
        rig.Interact(i);
        if (i + 1 == 1000) {
            warm = test::SampleResources();
            Print("after 1,000", i + 1, warm);
        }
    }
    const test::ResourceSample end = test::SampleResources();
    Print("end", count, end);
    if (count > 1000) {
        const double per = 1000.0 / static_cast<double>(count - 1000);
        std::printf(
            "growth per 1,000 after the first 1,000: committed %+.1f KiB, handles %+.2f, GDI %+.2f, USER %+.2f\n",
            (static_cast<double>(end.committedBytes) - static_cast<double>(warm.committedBytes)) / 1024.0 * per,
            (static_cast<double>(end.handles) - warm.handles) * per,
            (static_cast<double>(end.gdiObjects) - warm.gdiObjects) * per,
            (static_cast<double>(end.userObjects) - warm.userObjects) * per);
    }
    std::printf("%ld interactions, %ld launches, %.1f s\n", count, rig.Launches(), (GetTickCount() - began) / 1000.0);
    return 0;
}
