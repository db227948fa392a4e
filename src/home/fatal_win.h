#pragma once
// Messages of the application, captioned with its title, and its end on a
// fatal failure.
#include <string>

#include "home/app_context.h"

namespace lumora {

// The application's title, the caption of its message boxes.
constexpr wchar_t APP_TITLE[] = L"Lumora";

// A message box with the text and an OK button, owned by the active window.
void AppMessageBox(const std::wstring& text);

// For configuration errors that leave the home screen unusable: the message,
// then the process ends at once with exit code -1, without any clean-up.
[[noreturn]] void ShowFatalAndExit(const std::wstring& text);

// The program's fatal sink: ShowFatalAndExit for the first report. The box
// runs its own message loop, where timers and paints may find more failures;
// those are not shown, the first one ends the process.
class CFatalMessageSink : public IFatalSink {
public:
    void Report(const std::wstring& message) override;

private:
    bool m_bShowing = false;
};

// The context's sink, or the program's when it has none.
IFatalSink& FatalSinkOf(const AppContext& context);

}  // namespace lumora
