#pragma once
// The names of "IconConfig.ini", "ShotCutConfig.ini" and "search.ini", and
// their readers and writers. A reader returns the values as written, judging
// none of them (load_order.h decides which are fatal), and says where it
// stopped; each writer is one atomic file write (IniStore::Save) whose result
// tells whether it landed. Tools that check an installation use the same
// names and readers, so a rule changes in one place.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "framework/geometry.h"

namespace lumora {

class IniStore;

constexpr wchar_t SYSTEM_INI[] = L"system.ini";
constexpr wchar_t ICON_CONFIG_INI[] = L"IconConfig.ini";
constexpr wchar_t SHOTCUT_CONFIG_INI[] = L"ShotCutConfig.ini";
constexpr wchar_t SEARCH_INI[] = L"search.ini";  // in the resolution folder

constexpr wchar_t BACKGROUND_SECTION[] = L"BACKGROUND";
constexpr wchar_t PAGE_COUNT_KEY[] = L"BACKGROUND_NUMBER";
constexpr wchar_t START_PAGE_KEY[] = L"BACKGROUND_LOGON";
constexpr wchar_t WALLPAPER_KEY_PREFIX[] = L"BACKGROUND_";  // + page number from 1
constexpr wchar_t DESKTOP_SECTION_PREFIX[] = L"DESKTOP_";   // + page number from 1
constexpr wchar_t DESKTOP_ICON_PREFIX[] = L"DESKTOP_ICON_";
constexpr wchar_t DESKTOP_COUNT_KEY[] = L"DESKTOP_ICONTOTALNUMBER";
constexpr wchar_t DOCK_SECTION[] = L"SHOTCUT";
constexpr wchar_t DOCK_ICON_PREFIX[] = L"SHOTCUT_ICON_";
constexpr wchar_t DOCK_COUNT_KEY[] = L"SHOTCUT_ICONTOTALNUMBER";
constexpr wchar_t SEARCH_SECTION[] = L"GOOGLESEARCH";

// The five keys of an icon are prefix + field + index, in this order.
enum class IconField { ImagePath, Text, ExePath, Param, ReadOnly };
constexpr int ICON_FIELD_COUNT = 5;
constexpr const wchar_t* ICON_FIELDS[ICON_FIELD_COUNT] = {L"IMAGEPATH_", L"TEXT_", L"EXEPATH_", L"PARAM_",
                                                          L"READONLY_"};

// A number as "%d" writes one into a name (no sign, no leading zeros, at
// most nine digits); -1 for anything else.
int ParseIndex(std::wstring_view digits);
// The number after `prefix` in `key` (prefix without case, the number as
// ParseIndex reads it); -1 for anything else.
int IndexAfter(std::wstring_view key, std::wstring_view prefix);

// Where one list of icons lives: a desktop page's section or the bar's.
struct IconListKeys {
    std::wstring section;
    std::wstring countKey;
    std::wstring prefix;  // of the five icon keys

    std::wstring Key(IconField field, int index) const;
};
IconListKeys DesktopListKeys(int page);  // page counted from 0: section "DESKTOP_<page+1>"
IconListKeys DockListKeys();
std::wstring WallpaperKey(int page);  // page counted from 0: "BACKGROUND_<page+1>"

// The keys of section "GOOGLESEARCH": the search box's left, top, right and
// bottom, then the search bar picture's.
constexpr int SEARCH_KEY_COUNT = 8;
constexpr const wchar_t* SEARCH_KEYS[SEARCH_KEY_COUNT] = {
    L"GOOGLESEARCH_LEFT",          L"GOOGLESEARCH_TOP",
    L"GOOGLESEARCH_RIGHT",         L"GOOGLESEARCH_BOTTOM",
    L"GOOGLESEARCH_PICTURE_LEFT",  L"GOOGLESEARCH_PICTURE_TOP",
    L"GOOGLESEARCH_PICTURE_RIGHT", L"GOOGLESEARCH_PICTURE_BOTTOM",
};

// Where and why a reader stopped before the end of its counts.
struct ReadStop {
    enum class Why {
        None,           // read to the end
        NoPages,        // "BACKGROUND_NUMBER" missing or below 1
        NoWallpaper,    // an empty wallpaper name: start-up loads the resolution folder
        NoIconPicture,  // an empty picture path: start-up loads the picture folder
    };
    Why why = Why::None;
    int page = -1;   // the desktop page counted from 0; -1 for the bar
    int index = -1;  // the icon; -1 for a wallpaper
    std::wstring section;
    std::wstring key;  // the key whose value stopped it
};

// How far a reader goes. Start-up stops where its first load would fail; a
// checker looks past up to `pastEmptyNames` empty names, but never past the
// last key the file holds, so a huge count costs no more than the keys.
struct ReadOptions {
    int pastEmptyNames = 0;
};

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
    // The first value start-up cannot get past, when there is one.
    ReadStop stop;
};

// Reads in start-up's order: page by page, the wallpaper, then the icons.
// Reading stops after the first value start-up cannot get past (an empty
// wallpaper name or picture path, which names a folder), which is kept: a
// huge count written by hand costs no more than the keys the file holds.
DesktopConfig ReadDesktopConfig(const IniStore& iconConfig, const ReadOptions& options = {});
DesktopConfig ReadDesktopConfig(const std::filesystem::path& iconConfig);
// Section "SHOTCUT" in index order; stops like the desktop reader, and says
// where in `stop` when given.
std::vector<IconRecord> ReadDockConfig(const IniStore& shotCutConfig, ReadStop* stop = nullptr,
                                       const ReadOptions& options = {});
std::vector<IconRecord> ReadDockConfig(const std::filesystem::path& shotCutConfig);

// Section "GOOGLESEARCH" of "search.ini": the search box in view client
// coordinates, and the search bar picture with x relative to the home page.
// A missing file or key reads as 0.
struct SearchConfig {
    Rect edit;
    Rect picture;
};
SearchConfig ReadSearchConfig(const IniStore& searchIni);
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

// The file a view's icons are recorded in, as an edit saves them: both
// views add, delete and move icons the same way and differ only in this.
class IIconFile {
public:
    virtual ~IIconFile() = default;
    // After appending `icon` to page `page`'s list of new size `count`.
    [[nodiscard]] virtual bool Append(int page, const IconRecord& icon, int count) = 0;
    // The lists of the pages an edit changed, in one write.
    [[nodiscard]] virtual bool Save(const std::vector<std::pair<int, std::vector<IconRecord>>>& pages) = 0;
};

// "IconConfig.ini": a section per page.
class DesktopIconFile : public IIconFile {
public:
    explicit DesktopIconFile(std::filesystem::path iconConfig) : m_path(std::move(iconConfig)) {}
    bool Append(int page, const IconRecord& icon, int count) override;
    bool Save(const std::vector<std::pair<int, std::vector<IconRecord>>>& pages) override;

private:
    std::filesystem::path m_path;
};

// "ShotCutConfig.ini": one list, page 0.
class DockIconFile : public IIconFile {
public:
    explicit DockIconFile(std::filesystem::path shotCutConfig) : m_path(std::move(shotCutConfig)) {}
    bool Append(int page, const IconRecord& icon, int count) override;
    bool Save(const std::vector<std::pair<int, std::vector<IconRecord>>>& pages) override;

private:
    std::filesystem::path m_path;
};

// "BACKGROUND_LOGON" in section "BACKGROUND".
[[nodiscard]] bool WriteStartPage(const std::filesystem::path& iconConfig, int page);

}  // namespace lumora
