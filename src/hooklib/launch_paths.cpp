#include "hooklib/launch_paths.h"

namespace tapwire {

namespace {

constexpr wchar_t BROWSER_NAME[] = L"IEXPLORE";

std::wstring Join(const std::wstring& dir, const wchar_t* tail)
{
    if (dir.empty())
        return {};
    std::wstring path = dir;
    if (path.back() != L'\\' && path.back() != L'/')
        path += L'\\';
    return path + tail;
}

bool IsAbsolute(const std::wstring& path)
{
    const bool drive = path.size() >= 3 &&
                       ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z')) &&
                       path[1] == L':' && (path[2] == L'\\' || path[2] == L'/');
    const bool unc = path.size() >= 3 && path[0] == L'\\' && path[1] == L'\\';
    return drive || unc;
}

std::wstring Trimmed(const std::wstring& text)
{
    const wchar_t* blanks = L" \t";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::wstring::npos)
        return {};
    std::wstring t = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    // The value is often written with quotes round a path with spaces.
    if (t.size() >= 2 && t.front() == L'"' && t.back() == L'"')
        t = t.substr(1, t.size() - 2);
    return t;
}

}  // namespace

std::wstring OskPath(bool wow64, const std::wstring& systemDir, const std::wstring& windowsDir)
{
    return wow64 ? Join(windowsDir, L"Sysnative\\osk.exe") : Join(systemDir, L"osk.exe");
}

std::wstring BrowserPath(const std::wstring* registered)
{
    if (registered) {
        std::wstring path = Trimmed(*registered);
        if (IsAbsolute(path) && path.find(L'"') == std::wstring::npos)
            return path;
    }
    return BROWSER_NAME;
}

}  // namespace tapwire
