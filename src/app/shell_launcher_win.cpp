#include "app/shell_launcher_win.h"

#include <windows.h>
#include <shellapi.h>

#include <string>

namespace lumora {

bool CShellLauncher::Open(std::wstring_view file, std::wstring_view params, std::wstring_view verb, int show,
                          void* owner)
{
    const std::wstring f(file), p(params), v(verb);
    HINSTANCE result = ShellExecuteW(static_cast<HWND>(owner), v.empty() ? nullptr : v.c_str(), f.c_str(),
                                     p.empty() ? nullptr : p.c_str(), nullptr, show);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace lumora
