#pragma once
// The four folders of an installation, each ending in a backslash.
#include <filesystem>
#include <string>
#include <string_view>

namespace lumora {

class IniStore;

// "system.ini" maps a screen size, key "%d*%d" of this section, to the name
// of its resolution folder; an unmapped size uses the default folder.
constexpr wchar_t RESOLUTION_SECTION[] = L"RESOLUTION";
constexpr wchar_t DEFAULT_RESOLUTION_FOLDER[] = L"1024600";
std::wstring ScreenKey(int cx, int cy);

struct Folders {
    std::wstring program;     // "IconConfig.ini", "ShotCutConfig.ini", "system.ini"
    std::wstring resolution;  // screen-size pictures and "search.ini"
    std::wstring pic;         // shortcut bar icon pictures: program + "pic\"
    std::wstring desktopPic;  // desktop icon pictures: program + "desktopshotcutpic\"
};

// Folders for the program file `modulePath` on a cx x cy screen. `systemIni`
// is the program folder's "system.ini" (empty when missing): section
// "RESOLUTION", key "%d*%d" names the resolution folder, default "1024600".
// `modulePath` is the program file's full path; the program folder is the
// part up to and including its last backslash.
Folders ResolveFolders(std::wstring_view modulePath, int cx, int cy, const IniStore& systemIni);
// The same, reading "system.ini" from the program folder.
Folders ResolveFolders(std::wstring_view modulePath, int cx, int cy);

// A file in one of the folders: `folder` + `name`, as a path to open
// ("system.ini" of the program folder: FolderFile(program, L"system.ini")).
std::filesystem::path FolderFile(const std::wstring& folder, std::wstring_view name);

}  // namespace lumora
