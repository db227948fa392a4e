#pragma once
// The readers and writers of "IconConfig.ini", "ShotCutConfig.ini" and
// "search.ini". A reader returns the values as written, judging none of them
// (load_order.h decides which are fatal); each writer is one atomic file
// write (IniStore::Save) whose result tells whether it landed.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "framework/geometry.h"

namespace lumora {

class IniStore;

// What the INI files record of one icon.
struct IconRecord {
    // IMAGEPATH as written: relative to the view's picture folder.
    std::wstring imagePath;
    std::wstring caption;
    std::wstring exePath;
    std::wstring params;
    bool readOnly = false;

    bool operator==(const IconRecord& o) const
    {
        return imagePath == o.imagePath && caption == o.caption && exePath == o.exePath && params == o.params &&
               readOnly == o.readOnly;
    }
};

// The desktop as "IconConfig.ini" describes it.
struct DesktopConfig {
    int pageCount = 0;  // "BACKGROUND_NUMBER"; start-up needs at least one page
    int startPage = 0;  // "BACKGROUND_LOGON", a 0-based page index, unchecked
    // Page p's wallpaper ("BACKGROUND_<p+1>", relative to the resolution
    // folder) and icons (section "DESKTOP_<p+1>" in index order).
    std::vector<std::wstring> wallpapers;
    std::vector<std::vector<IconRecord>> pages;
};

// Reads in start-up's order: page by page, the wallpaper, then the icons.
// Reading stops after the first value start-up cannot get past (an empty
// wallpaper name or picture path, which names a folder), which is kept: a
// huge count written by hand costs no more than the keys the file holds.
DesktopConfig ReadDesktopConfig(const IniStore& iconConfig);
DesktopConfig ReadDesktopConfig(const std::filesystem::path& iconConfig);
// Section "SHOTCUT" in index order; stops like the desktop reader.
std::vector<IconRecord> ReadDockConfig(const IniStore& shotCutConfig);
std::vector<IconRecord> ReadDockConfig(const std::filesystem::path& shotCutConfig);

// Section "GOOGLESEARCH" of "search.ini": the search box in view client
// coordinates, and the search bar picture with x relative to the home page.
// A missing file or key reads as 0.
struct SearchConfig {
    Rect edit;
    Rect picture;
};
SearchConfig ReadSearchConfig(const std::filesystem::path& searchIni);

// The five keys of one icon, prefix "DESKTOP_ICON_" into `section`, in the
// order IMAGEPATH, TEXT, EXEPATH, PARAM, READONLY ("1"/"0").
void WriteDesktopIconKeys(IniStore& ini, const IconRecord& icon, int index, std::wstring_view section);
// The same with prefix "SHOTCUT_ICON_" into section "SHOTCUT".
void WriteDockIconKeys(IniStore& ini, const IconRecord& icon, int index);

// Section "DESKTOP_<page+1>" cleared, then (when `icons` is given) the count
// and every icon with indices 0, 1, 2 ... in list order.
[[nodiscard]] bool SaveDesktopPage(const std::filesystem::path& iconConfig, int page,
                                   const std::vector<IconRecord>* icons);
// Several pages' sections rewritten as SaveDesktopPage does, in one write of
// the file: an icon moved between two pages is never on both or on neither.
[[nodiscard]] bool SaveDesktopPages(const std::filesystem::path& iconConfig,
                                    const std::vector<std::pair<int, std::vector<IconRecord>>>& pages);
// After appending `icon` to page `page`'s list of new size `count`: the count
// and the five keys of index count - 1; the rest of the section stays.
[[nodiscard]] bool AppendDesktopIcon(const std::filesystem::path& iconConfig, int page, const IconRecord& icon,
                                     int count);

// Section "SHOTCUT" cleared, the count, then every icon from index 0.
[[nodiscard]] bool SaveDock(const std::filesystem::path& shotCutConfig, const std::vector<IconRecord>& icons);
// After appending: "SHOTCUT_ICONTOTALNUMBER" = count, then the keys of index count - 1.
[[nodiscard]] bool AppendDockIcon(const std::filesystem::path& shotCutConfig, const IconRecord& icon, int count);

// "BACKGROUND_LOGON" in section "BACKGROUND".
[[nodiscard]] bool WriteStartPage(const std::filesystem::path& iconConfig, int page);

}  // namespace lumora
