#pragma once
// The writers of "IconConfig.ini" and "ShotCutConfig.ini". Each function is
// one atomic file write (IniStore::Save); the result tells whether it landed.
#include <filesystem>
#include <string>
#include <vector>

namespace lumora {

class IniStore;

// What the INI files record of one icon.
struct IconRecord {
    std::wstring imagePath;  // full path; only the part after the last backslash is written
    std::wstring caption;
    std::wstring exePath;
    std::wstring params;
    bool readOnly = false;
};

// The five keys of one icon, prefix "DESKTOP_ICON_" into `section`, in the
// order IMAGEPATH, TEXT, EXEPATH, PARAM, READONLY ("1"/"0").
void WriteDesktopIconKeys(IniStore& ini, const IconRecord& icon, int index, std::wstring_view section);
// The same with prefix "SHOTCUT_ICON_" into section "SHOTCUT".
void WriteDockIconKeys(IniStore& ini, const IconRecord& icon, int index);

// Section "DESKTOP_<page+1>" cleared, then (when `icons` is given) the count
// and every icon with indices 0, 1, 2 ... in list order.
[[nodiscard]] bool SaveDesktopPage(const std::filesystem::path& iconConfig, int page,
                                   const std::vector<IconRecord>* icons);
// After appending `icon` to page `page`'s list of new size `count`: the count
// and the five keys of index count - 1; the rest of the section stays.
[[nodiscard]] bool AppendDesktopIcon(const std::filesystem::path& iconConfig, int page,
                                     const IconRecord& icon, int count);

// Section "SHOTCUT" cleared, the count, then every icon from index 0.
[[nodiscard]] bool SaveDock(const std::filesystem::path& shotCutConfig, const std::vector<IconRecord>& icons);
// After appending: "SHOTCUT_ICONTOTALNUMBER" = count, then the keys of index count - 1.
[[nodiscard]] bool AppendDockIcon(const std::filesystem::path& shotCutConfig, const IconRecord& icon, int count);

// "BACKGROUND_LOGON" in section "BACKGROUND".
[[nodiscard]] bool WriteStartPage(const std::filesystem::path& iconConfig, int page);

}  // namespace lumora
