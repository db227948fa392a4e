/*
 * Turns the home screen's INI files into lists of icons, wallpapers and rectangles, and writes
 * icon lists back. Desktop and dock go through the same icon reader and key writer; an
 * IconListKeys value tells these which section, count key and prefix to use. While reading, the
 * first empty name is noted in a ReadStop, and GoPast spends a budget that all pages of one read
 * share. A function that saves loads the file into an IniStore, changes it there and calls Save
 * once, last; the functions that only write keys leave saving to their caller.
 */
#include "home/config.h"

#include <algorithm>

#include "framework/ini_store.h"

namespace lumora {

namespace {

// Folds a to z only, whatever the locale; other letters must match exactly.
wchar_t AsciiUpper(wchar_t c)
{
    return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

// The highest number after any of `prefixes` among the keys of `section`; -1 when none.
int HighestIndex(const IniStore& ini, std::wstring_view section, const std::vector<std::wstring>& prefixes)
{
    int highest = -1;
    for (const IniStore::SectionLines& s : ini.Outline()) {
        // The section is found by the line LineOf gives for its name, so no names are compared
        // here.
        if (s.line == 0 || ini.LineOf(section) != s.line)
            continue;
        for (const IniStore::KeyLine& k : s.keys)
            for (const std::wstring& prefix : prefixes)
                highest = std::max(highest, IndexAfter(k.name, prefix));
    }
    return highest;
}

// Whether a reader goes on past an empty name at `index`: only with budget
// left and while the file still holds keys beyond it.
bool GoPast(int& budget, int index, int highest)
{
    // With highest 7, an empty name at 5 costs one of the budget, while one at 7 ends the reading
    // at no cost.
    if (budget <= 0 || index >= highest)
        return false;
    --budget;
    return true;
}

// The icons of one list; stops after an empty picture path, which no load
// gets past, unless `budget` lets it look further.
std::vector<IconRecord> ReadIcons(const IniStore& ini, const IconListKeys& list, int page, int& budget, ReadStop& stop)
{
    std::vector<IconRecord> icons;
    const int count = ini.GetInt(list.section, list.countKey);
    int highest = -1;
    // Without a budget GoPast refuses before it looks at `highest`, so start-up's read is spared
    // the scan of the keys.
    if (budget > 0) {
        std::vector<std::wstring> prefixes;
        for (const wchar_t* field : ICON_FIELDS)
            prefixes.push_back(list.prefix + field);
        highest = HighestIndex(ini, list.section, prefixes);
    }
    for (int i = 0; i < count; ++i) {
        IconRecord icon;
        icon.imagePath = ini.GetString(list.section, list.Key(IconField::ImagePath, i));
        icon.caption = ini.GetString(list.section, list.Key(IconField::Text, i));
        icon.exePath = ini.GetString(list.section, list.Key(IconField::ExePath, i));
        icon.params = ini.GetString(list.section, list.Key(IconField::Param, i));
        icon.readOnly = ini.GetInt(list.section, list.Key(IconField::ReadOnly, i)) != 0;
        // Kept before its picture path is tested, so the icon that stops the reading is the last
        // one returned: with a count of 5 and an empty path at index 2, three icons come back.
        // `icon` is moved from here, hence the test on back().
        icons.push_back(std::move(icon));
        if (!icons.back().imagePath.empty())
            continue;
        // Only the first stop of the whole read is recorded; later empty names, on this page or
        // another, leave it as it is.
        if (stop.why == ReadStop::Why::None)
            stop = ReadStop{ReadStop::Why::NoIconPicture, page, i, list.section, list.Key(IconField::ImagePath, i)};
        if (!GoPast(budget, i, highest))
            break;
    }
    return icons;
}

void WriteIconKeys(IniStore& ini, const IconRecord& icon, int index, const IconListKeys& list)
{
    ini.SetString(list.section, list.Key(IconField::ImagePath, index), icon.imagePath);
    ini.SetString(list.section, list.Key(IconField::Text, index), icon.caption);
    ini.SetString(list.section, list.Key(IconField::ExePath, index), icon.exePath);
    ini.SetString(list.section, list.Key(IconField::Param, index), icon.params);
    ini.SetString(list.section, list.Key(IconField::ReadOnly, index), icon.readOnly ? L"1" : L"0");
}

void ReplaceDesktopSection(IniStore& ini, int page, const std::vector<IconRecord>* icons);

}  // namespace

int ParseIndex(std::wstring_view digits)
{
    // Nine digits reach at most 999999999, which fits an int, so the sum below cannot overflow.
    // "0" is accepted, "07" is not, because names are written without leading zeros.
    if (digits.empty() || digits.size() > 9 || (digits.size() > 1 && digits[0] == L'0'))
        return -1;
    int value = 0;
    for (const wchar_t c : digits) {
        if (c < L'0' || c > L'9')
            return -1;
        value = value * 10 + (c - L'0');
    }
    return value;
}

int IndexAfter(std::wstring_view key, std::wstring_view prefix)
{
    if (key.size() < prefix.size())
        return -1;
    for (size_t k = 0; k < prefix.size(); ++k)
        if (AsciiUpper(key[k]) != AsciiUpper(prefix[k]))
            return -1;
    // "desktop_icon_text_12" after prefix "DESKTOP_ICON_TEXT_" gives 12. "BACKGROUND_NUMBER" after
    // "BACKGROUND_" gives -1, so the other keys of that section do not count as wallpapers.
    return ParseIndex(key.substr(prefix.size()));
}

std::wstring IconListKeys::Key(IconField field, int index) const
{
    // The enum value indexes ICON_FIELDS, so both must keep the same order. Text at index 0 of a
    // desktop list gives "DESKTOP_ICON_TEXT_0".
    return prefix + ICON_FIELDS[static_cast<int>(field)] + std::to_wstring(index);
}

IconListKeys DesktopListKeys(int page)
{
    return {DESKTOP_SECTION_PREFIX + std::to_wstring(page + 1), DESKTOP_COUNT_KEY, DESKTOP_ICON_PREFIX};
}

IconListKeys DockListKeys()
{
    return {DOCK_SECTION, DOCK_COUNT_KEY, DOCK_ICON_PREFIX};
}

std::wstring WallpaperKey(int page)
{
    return WALLPAPER_KEY_PREFIX + std::to_wstring(page + 1);
}

DesktopConfig ReadDesktopConfig(const IniStore& ini, const ReadOptions& options)
{
    DesktopConfig config;
    config.pageCount = ini.GetInt(BACKGROUND_SECTION, PAGE_COUNT_KEY);
    config.startPage = ini.GetInt(BACKGROUND_SECTION, START_PAGE_KEY);
    // The loop below then does not run, and the lists stay empty.
    if (config.pageCount <= 0)
        config.stop = ReadStop{ReadStop::Why::NoPages, -1, -1, BACKGROUND_SECTION, PAGE_COUNT_KEY};
    int budget = options.pastEmptyNames;
    // Counted from 1, like the keys.
    const int highest = budget > 0 ? HighestIndex(ini, BACKGROUND_SECTION, {WALLPAPER_KEY_PREFIX}) : -1;
    for (int p = 0; p < config.pageCount; ++p) {
        config.wallpapers.push_back(ini.GetString(BACKGROUND_SECTION, WallpaperKey(p)));
        if (config.wallpapers.back().empty()) {
            if (config.stop.why == ReadStop::Why::None)
                config.stop = ReadStop{ReadStop::Why::NoWallpaper, p, -1, BACKGROUND_SECTION, WallpaperKey(p)};
            // Breaking here leaves `wallpapers` one longer than `pages`: with 3 pages and the
            // second wallpaper empty, there are two wallpapers and one page of icons. p + 1 is
            // passed because `highest` counts from 1.
            if (!GoPast(budget, p + 1, highest))
                break;
        }
        config.pages.push_back(ReadIcons(ini, DesktopListKeys(p), p, budget, config.stop));
        // Tests the option, not what is left of the budget: a checker that has used up its budget
        // inside one page still reads the following pages, up to the next empty wallpaper name.
        if (options.pastEmptyNames == 0 && config.stop.why != ReadStop::Why::None)
            break;
    }
    return config;
}

DesktopConfig ReadDesktopConfig(const std::filesystem::path& iconConfig)
{
    return ReadDesktopConfig(IniStore(iconConfig));
}

std::vector<IconRecord> ReadDockConfig(const IniStore& ini, ReadStop* stop, const ReadOptions& options)
{
    ReadStop here;
    int budget = options.pastEmptyNames;
    // -1 marks the dock in the ReadStop, as it has no page.
    std::vector<IconRecord> icons = ReadIcons(ini, DockListKeys(), -1, budget, here);
    // Overwritten even when the list was read to its end, so an earlier result in `stop` does not
    // survive.
    if (stop)
        *stop = std::move(here);
    return icons;
}

std::vector<IconRecord> ReadDockConfig(const std::filesystem::path& shotCutConfig)
{
    return ReadDockConfig(IniStore(shotCutConfig));
}

SearchConfig ReadSearchConfig(const IniStore& ini)
{
    // Reads four neighbouring keys from `first` on, so the order of SEARCH_KEYS decides which
    // value becomes which side: 0 gives the box, 4 the picture.
    const auto rect = [&ini](int first) {
        return Rect{ini.GetInt(SEARCH_SECTION, SEARCH_KEYS[first]), ini.GetInt(SEARCH_SECTION, SEARCH_KEYS[first + 1]),
                    ini.GetInt(SEARCH_SECTION, SEARCH_KEYS[first + 2]),
                    ini.GetInt(SEARCH_SECTION, SEARCH_KEYS[first + 3])};
    };
    return SearchConfig{rect(0), rect(4)};
}

SearchConfig ReadSearchConfig(const std::filesystem::path& searchIni)
{
    return ReadSearchConfig(IniStore(searchIni));
}

void WriteDesktopIconKeys(IniStore& ini, const IconRecord& icon, int index, std::wstring_view section)
{
    // The count key only completes the struct; writing an icon does not touch the count, which the
    // caller has to set.
    WriteIconKeys(ini, icon, index, IconListKeys{std::wstring(section), DESKTOP_COUNT_KEY, DESKTOP_ICON_PREFIX});
}

void WriteDockIconKeys(IniStore& ini, const IconRecord& icon, int index)
{
    WriteIconKeys(ini, icon, index, DockListKeys());
}

namespace {

void ReplaceDesktopSection(IniStore& ini, int page, const std::vector<IconRecord>* icons)
{
    const std::wstring section = DesktopListKeys(page).section;
    // Cleared first so that a shorter list leaves no old keys behind: going from 5 icons to 3
    // would otherwise keep those of indices 3 and 4.
    ini.ClearSection(section);
    // Null leaves the section without even a count, whereas an empty list writes a count of 0.
    if (!icons)
        return;
    ini.SetInt(section, DESKTOP_COUNT_KEY, static_cast<int>(icons->size()));
    for (size_t i = 0; i < icons->size(); ++i)
        WriteDesktopIconKeys(ini, (*icons)[i], static_cast<int>(i), section);
}

}  // namespace

bool SaveDesktopPage(const std::filesystem::path& iconConfig, int page, const std::vector<IconRecord>* icons)
{
    IniStore ini(iconConfig);
    ReplaceDesktopSection(ini, page, icons);
    return ini.Save();
}

bool SaveDesktopPages(const std::filesystem::path& iconConfig,
                      const std::vector<std::pair<int, std::vector<IconRecord>>>& pages)
{
    IniStore ini(iconConfig);
    // A page listed twice ends up with its last list, since each turn clears the section again.
    for (const auto& [page, icons] : pages)
        ReplaceDesktopSection(ini, page, &icons);
    return ini.Save();
}

bool AppendDesktopIcon(const std::filesystem::path& iconConfig, int page, const IconRecord& icon, int count)
{
    IniStore ini(iconConfig);
    const std::wstring section = DesktopListKeys(page).section;
    ini.SetInt(section, DESKTOP_COUNT_KEY, count);
    // `count` already includes the new icon and must be at least 1: a count of 4 writes the keys
    // of index 3.
    WriteDesktopIconKeys(ini, icon, count - 1, section);
    return ini.Save();
}

bool SaveDock(const std::filesystem::path& shotCutConfig, const std::vector<IconRecord>& icons)
{
    IniStore ini(shotCutConfig);
    ini.ClearSection(DOCK_SECTION);
    ini.SetInt(DOCK_SECTION, DOCK_COUNT_KEY, static_cast<int>(icons.size()));
    for (size_t i = 0; i < icons.size(); ++i)
        WriteDockIconKeys(ini, icons[i], static_cast<int>(i));
    return ini.Save();
}

bool AppendDockIcon(const std::filesystem::path& shotCutConfig, const IconRecord& icon, int count)
{
    IniStore ini(shotCutConfig);
    ini.SetInt(DOCK_SECTION, DOCK_COUNT_KEY, count);
    // As on the desktop, the new icon's index is one below the new count, so `count` must be at
    // least 1.
    WriteDockIconKeys(ini, icon, count - 1);
    return ini.Save();
}

bool WriteStartPage(const std::filesystem::path& iconConfig, int page)
{
    IniStore ini(iconConfig);
    // The page is written as given, without a check against the page count.
    ini.SetInt(BACKGROUND_SECTION, START_PAGE_KEY, page);
    return ini.Save();
}

bool DesktopIconFile::Append(int page, const IconRecord& icon, int count)
{
    return AppendDesktopIcon(m_path, page, icon, count);
}

bool DesktopIconFile::Save(const std::vector<std::pair<int, std::vector<IconRecord>>>& pages)
{
    // Any other number of pages, none included, takes the path that rewrites them together.
    if (pages.size() == 1)
        return SaveDesktopPage(m_path, pages.front().first, &pages.front().second);
    return SaveDesktopPages(m_path, pages);
}

bool DockIconFile::Append(int, const IconRecord& icon, int count)
{
    // The page is ignored, as the dock has a single list.
    return AppendDockIcon(m_path, icon, count);
}

bool DockIconFile::Save(const std::vector<std::pair<int, std::vector<IconRecord>>>& pages)
{
    // Anything but exactly one list returns false before the file is opened; the page number
    // paired with the list is not looked at.
    return pages.size() == 1 && SaveDock(m_path, pages.front().second);
}

}  // namespace lumora
