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

void CFatalMessageSink::Report(const std::wstring& message)
{
    if (m_bShowing)
        return;
    m_bShowing = true;
    ShowFatalAndExit(message);
}

IFatalSink& FatalSinkOf(const AppContext& context)
{
    // One for the process: it ends the process, and shows only one box.
    static CFatalMessageSink system;
    return context.fatal ? *context.fatal : system;
}

}  // namespace lumora
