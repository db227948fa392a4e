/*
 * Derives the application's folders from the path of its module and the screen size, which picks
 * the resolution folder through system.ini. The folders are plain strings ending in a backslash,
 * because FolderFile appends a name without adding a separator.
 */
#include "home/folders.h"

#include "framework/ini_store.h"

namespace lumora {

namespace {

std::wstring ProgramFolder(std::wstring_view modulePath)
{
    const size_t slash = modulePath.rfind(L'\\');
    // The backslash is kept; a path without one gives an empty folder, which makes the others
    // relative.
    return std::wstring(slash == std::wstring_view::npos ? std::wstring_view() : modulePath.substr(0, slash + 1));
}

}  // namespace

std::wstring ScreenKey(int cx, int cy)
{
    // 1024 by 600 gives "1024*600".
    return std::to_wstring(cx) + L"*" + std::to_wstring(cy);
}

Folders ResolveFolders(std::wstring_view modulePath, int cx, int cy, const IniStore& systemIni)
{
    const std::wstring program = ProgramFolder(modulePath);

    std::wstring name = systemIni.GetString(RESOLUTION_SECTION, ScreenKey(cx, cy));
    // A screen size that is not listed falls back to the default folder.
    if (name.empty())
        name = DEFAULT_RESOLUTION_FOLDER;

    Folders f;
    f.program = program;
    f.resolution = program + name + L"\\";
    f.pic = program + L"pic\\";
    f.desktopPic = program + L"desktopshotcutpic\\";
    return f;
}

Folders ResolveFolders(std::wstring_view modulePath, int cx, int cy)
{
    return ResolveFolders(modulePath, cx, cy, IniStore(FolderFile(ProgramFolder(modulePath), L"system.ini")));
}

std::filesystem::path FolderFile(const std::wstring& folder, std::wstring_view name)
{
    std::wstring path = folder;
    path += name;
#ifndef _WIN32
    // Natively (tests, tools) the folders use the host's separator.
    for (wchar_t& c : path)
        if (c == L'\\')
            c = L'/';
#endif
    return std::filesystem::path(path);
}

}  // namespace lumora
