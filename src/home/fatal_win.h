#pragma once
// Messages of the application, captioned with its title.
#include <string>

namespace lumora {

// The application's title, the caption of its message boxes.
constexpr wchar_t APP_TITLE[] = L"Lumora";

// A message box with the text and an OK button, owned by the active window.
void AppMessageBox(const std::wstring& text);

// For configuration errors that leave the home screen unusable: the message,
// then the process ends at once with exit code -1, without any clean-up.
[[noreturn]] void ShowFatalAndExit(const std::wstring& text);

}  // namespace lumora
