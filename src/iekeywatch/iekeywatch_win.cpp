// IEKeyWatch: polls the hardware browser key through the device's port-I/O
// library and opens the browser, maximised, on every poll that reads 1.
// Built for the windowed subsystem so that it runs without a console; it
// creates no window.
#include <windows.h>
#include <shellapi.h>

#include "iekeywatch/browser_path.h"

namespace {
using GetIeKeyFn = unsigned short (*)();
constexpr DWORD POLL_INTERVAL_MS = 250;
constexpr wchar_t SINGLE_INSTANCE_MUTEX[] = L"Local\\IEKeyWatch.SingleInstance";
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // Started twice (a Run key and the Startup folder), two copies would open
    // two browsers per press: the second one in the session leaves at once,
    // silently. The mutex is held until the process ends.
    HANDLE instance = CreateMutexW(nullptr, FALSE, SINGLE_INSTANCE_MUTEX);
    const DWORD created = GetLastError();
    // A copy running under another account's rights may hold it where this
    // one cannot even open it.
    if (created == ERROR_ALREADY_EXISTS || (!instance && created == ERROR_ACCESS_DENIED))
        return 0;

    HMODULE library = LoadLibraryA("inpout32.dll");
    if (library == nullptr) {
        MessageBoxA(nullptr, "Failed to load inpout32!", nullptr, MB_OK);
        return 0;
    }
    auto getiekey = reinterpret_cast<GetIeKeyFn>(reinterpret_cast<void*>(GetProcAddress(library, "getiekey")));
    if (getiekey == nullptr) {
        FreeLibrary(library);
        return 0;
    }

    char systemDir[iekeywatch::SYSTEM_DIR_CAPACITY] = "";
    UINT copied = GetSystemDirectoryA(systemDir, iekeywatch::SYSTEM_DIR_CAPACITY);
    std::optional<std::string> browser = iekeywatch::BrowserPathFromSystemDir(systemDir, copied,
                                                                              iekeywatch::SYSTEM_DIR_CAPACITY);
    // Without a drive letter every launch would fail: polling would only cost
    // power for the life of the device.
    if (!browser) {
        FreeLibrary(library);
        return 0;
    }

    for (;;) {
        if (getiekey() == 1)
            ShellExecuteA(nullptr, "open", browser->c_str(), nullptr, nullptr, SW_SHOWMAXIMIZED);
        Sleep(POLL_INTERVAL_MS);
    }
}
