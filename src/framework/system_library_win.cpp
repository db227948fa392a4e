#include "framework/system_library_win.h"

#include <cwchar>

namespace lumora {

HMODULE LoadSystemLibrary(const wchar_t* dll)
{
    wchar_t path[MAX_PATH];
    const UINT folder = GetSystemDirectoryW(path, MAX_PATH);
    const size_t name = wcslen(dll);
    if (folder == 0 || folder + 1 + name >= MAX_PATH)
        return nullptr;
    path[folder] = L'\\';
    wmemcpy(path + folder + 1, dll, name + 1);
    // The DLL's own imports are looked for beside it first, not beside the program.
    return LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace lumora
