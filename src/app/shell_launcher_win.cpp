/*
 * Opens a file through ShellExecuteW, looked up at run time, and returns only success or failure.
 */
#include "app/shell_launcher_win.h"

#include <windows.h>
#include <shellapi.h>

#include <string>

#include "framework/system_library_win.h"

namespace lumora {

bool CShellLauncher::Open(std::wstring_view file, std::wstring_view params, std::wstring_view verb, int show,
                          void* owner)
{
    static const auto shellExecute = SystemFunction<decltype(&::ShellExecuteW)>(L"shell32.dll", "ShellExecuteW");
    if (!shellExecute)
        return false;
    // The copies add the terminating null that a view may lack.
    const std::wstring f(file), p(params), v(verb);
    HINSTANCE result = shellExecute(static_cast<HWND>(owner), v.empty() ? nullptr : v.c_str(), f.c_str(),
                                    p.empty() ? nullptr : p.c_str(), nullptr, show);
    // Values up to 32 are errors: 2, file not found, gives false.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace lumora
