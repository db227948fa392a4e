#include "home/fatal_win.h"

#include <windows.h>

namespace lumora {

void AppMessageBox(const std::wstring& text)
{
    MessageBoxW(GetActiveWindow(), text.c_str(), APP_TITLE, MB_OK | MB_ICONEXCLAMATION);
}

void ShowFatalAndExit(const std::wstring& text)
{
    AppMessageBox(text);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(-1));
    // TerminateProcess on the own process does not return; this is for the compiler.
    ExitProcess(static_cast<UINT>(-1));
}

}  // namespace lumora
