#include "framework/module_path_win.h"

#include <algorithm>

namespace lumora {

std::wstring ModuleFilePath(HMODULE module)
{
    // A path that fills the buffer may have been cut off, and older systems
    // do not even say so: only a shorter result is whole.
    constexpr size_t kLongestPath = 32768;
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        if (path.size() >= kLongestPath) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return {};
        }
        path.resize(std::min(path.size() * 2, kLongestPath));
    }
}

}  // namespace lumora
