#include "home/config.h"

#include "framework/ini_store.h"

namespace lumora {

namespace {

constexpr wchar_t kDockSection[] = L"SHOTCUT";
constexpr wchar_t kDockCount[] = L"SHOTCUT_ICONTOTALNUMBER";
constexpr wchar_t kDesktopCount[] = L"DESKTOP_ICONTOTALNUMBER";

constexpr wchar_t kBackground[] = L"BACKGROUND";
constexpr wchar_t kSearch[] = L"GOOGLESEARCH";

std::wstring DesktopSection(int page)
{
    return L"DESKTOP_" + std::to_wstring(page + 1);
}

// The icons of one section; stops after an empty picture path, which no load gets past.
std::vector<IconRecord> ReadIcons(const IniStore& ini, std::wstring_view section, std::wstring_view prefix,
                                  std::wstring_view countKey)
{
    std::vector<IconRecord> icons;
    const int count = ini.GetInt(section, countKey);
    for (int i = 0; i < count; ++i) {
        const std::wstring n = std::to_wstring(i);
        const auto key = [&](const wchar_t* name) { return std::wstring(prefix) + name + n; };
        IconRecord icon;
        icon.imagePath = ini.GetString(section, key(L"IMAGEPATH_"));
        icon.caption = ini.GetString(section, key(L"TEXT_"));
        icon.exePath = ini.GetString(section, key(L"EXEPATH_"));
        icon.params = ini.GetString(section, key(L"PARAM_"));
        icon.readOnly = ini.GetInt(section, key(L"READONLY_")) != 0;
        icons.push_back(std::move(icon));
        if (icons.back().imagePath.empty())
            break;
    }
    return icons;
}

void WriteIconKeys(IniStore& ini, const IconRecord& icon, int index, std::wstring_view section,
                   std::wstring_view prefix)
{
    const std::wstring n = std::to_wstring(index);
    const auto key = [&](const wchar_t* name) { return std::wstring(prefix) + name + n; };
    ini.SetString(section, key(L"IMAGEPATH_"), icon.imagePath);
    ini.SetString(section, key(L"TEXT_"), icon.caption);
    ini.SetString(section, key(L"EXEPATH_"), icon.exePath);
    ini.SetString(section, key(L"PARAM_"), icon.params);
    ini.SetString(section, key(L"READONLY_"), icon.readOnly ? L"1" : L"0");
}

void ReplaceDesktopSection(IniStore& ini, int page, const std::vector<IconRecord>* icons);

}  // namespace

DesktopConfig ReadDesktopConfig(const IniStore& ini)
{
    DesktopConfig config;
    config.pageCount = ini.GetInt(kBackground, L"BACKGROUND_NUMBER");
    config.startPage = ini.GetInt(kBackground, L"BACKGROUND_LOGON");
    for (int p = 0; p < config.pageCount; ++p) {
        config.wallpapers.push_back(ini.GetString(kBackground, L"BACKGROUND_" + std::to_wstring(p + 1)));
        if (config.wallpapers.back().empty())
            break;
        config.pages.push_back(ReadIcons(ini, DesktopSection(p), L"DESKTOP_ICON_", kDesktopCount));
        if (!config.pages.back().empty() && config.pages.back().back().imagePath.empty())
            break;
    }
    return config;
}

DesktopConfig ReadDesktopConfig(const std::filesystem::path& iconConfig)
{
    return ReadDesktopConfig(IniStore(iconConfig));
}

std::vector<IconRecord> ReadDockConfig(const IniStore& ini)
{
    return ReadIcons(ini, kDockSection, L"SHOTCUT_ICON_", kDockCount);
}

std::vector<IconRecord> ReadDockConfig(const std::filesystem::path& shotCutConfig)
{
    return ReadDockConfig(IniStore(shotCutConfig));
}

SearchConfig ReadSearchConfig(const std::filesystem::path& searchIni)
{
    const IniStore ini(searchIni);
    const auto rect = [&ini](const std::wstring& prefix) {
        return Rect{ini.GetInt(kSearch, prefix + L"LEFT"), ini.GetInt(kSearch, prefix + L"TOP"),
                    ini.GetInt(kSearch, prefix + L"RIGHT"), ini.GetInt(kSearch, prefix + L"BOTTOM")};
    };
    return SearchConfig{rect(L"GOOGLESEARCH_"), rect(L"GOOGLESEARCH_PICTURE_")};
}

void WriteDesktopIconKeys(IniStore& ini, const IconRecord& icon, int index, std::wstring_view section)
{
    WriteIconKeys(ini, icon, index, section, L"DESKTOP_ICON_");
}

void WriteDockIconKeys(IniStore& ini, const IconRecord& icon, int index)
{
    WriteIconKeys(ini, icon, index, kDockSection, L"SHOTCUT_ICON_");
}

namespace {

void ReplaceDesktopSection(IniStore& ini, int page, const std::vector<IconRecord>* icons)
{
    const std::wstring section = DesktopSection(page);
    ini.ClearSection(section);
    if (!icons)
        return;
    ini.SetInt(section, kDesktopCount, static_cast<int>(icons->size()));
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
    for (const auto& [page, icons] : pages)
        ReplaceDesktopSection(ini, page, &icons);
    return ini.Save();
}

bool AppendDesktopIcon(const std::filesystem::path& iconConfig, int page, const IconRecord& icon, int count)
{
    IniStore ini(iconConfig);
    const std::wstring section = DesktopSection(page);
    ini.SetInt(section, kDesktopCount, count);
    WriteDesktopIconKeys(ini, icon, count - 1, section);
    return ini.Save();
}

bool SaveDock(const std::filesystem::path& shotCutConfig, const std::vector<IconRecord>& icons)
{
    IniStore ini(shotCutConfig);
    ini.ClearSection(kDockSection);
    ini.SetInt(kDockSection, kDockCount, static_cast<int>(icons.size()));
    for (size_t i = 0; i < icons.size(); ++i)
        WriteDockIconKeys(ini, icons[i], static_cast<int>(i));
    return ini.Save();
}

bool AppendDockIcon(const std::filesystem::path& shotCutConfig, const IconRecord& icon, int count)
{
    IniStore ini(shotCutConfig);
    ini.SetInt(kDockSection, kDockCount, count);
    WriteDockIconKeys(ini, icon, count - 1);
    return ini.Save();
}

bool WriteStartPage(const std::filesystem::path& iconConfig, int page)
{
    IniStore ini(iconConfig);
    ini.SetInt(kBackground, L"BACKGROUND_LOGON", page);
    return ini.Save();
}

}  // namespace lumora
