#include "check/installation_check.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <system_error>

#include "check/install_files.h"
#include "check/picture_probe.h"
#include "framework/file_bytes.h"
#include "framework/ini_store.h"
#include "home/config.h"
#include "home/folders.h"
#include "home/icon_rules.h"
#include "home/load_order.h"
#include "home/page_layout.h"
#include "shortcut/dock_layout.h"
#include "status/battery.h"
#include "status/title_bar.h"

namespace lumora {

namespace {

namespace fs = std::filesystem;

// Folders are resolved for a program file without a folder, so that every
// folder comes out relative to the installation, as findings name files.
constexpr wchar_t kProgram[] = L"Lumora.exe";

constexpr const wchar_t* kIconKeys[] = {L"IMAGEPATH_", L"TEXT_", L"EXEPATH_", L"PARAM_", L"READONLY_"};
constexpr size_t kImageKey = 0;

constexpr const wchar_t* kSearchKeys[] = {
    L"GOOGLESEARCH_LEFT",          L"GOOGLESEARCH_TOP",
    L"GOOGLESEARCH_RIGHT",         L"GOOGLESEARCH_BOTTOM",
    L"GOOGLESEARCH_PICTURE_LEFT",  L"GOOGLESEARCH_PICTURE_TOP",
    L"GOOGLESEARCH_PICTURE_RIGHT", L"GOOGLESEARCH_PICTURE_BOTTOM",
};

std::wstring Num(int n)
{
    return std::to_wstring(n);
}

std::wstring Size(const PictureProbe& p)
{
    return Num(p.width) + L"x" + Num(p.height);
}

std::wstring Widen(const std::string& ascii)
{
    return std::wstring(ascii.begin(), ascii.end());
}

bool SameName(std::wstring_view a, std::wstring_view b)
{
    return FoldName(a) == FoldName(b);
}

// A relative path as one spelling, for telling which files are in use.
std::wstring UseKey(std::wstring_view relative)
{
    return FoldName(fs::path(SlashPath(relative)).lexically_normal().generic_wstring());
}

// A number written the way the home screen writes numbers into names ("%d":
// no sign, no leading zeros); -1 for anything else.
int ParseIndex(std::wstring_view digits)
{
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

// The number after `prefix` in `key`; -1 when the key is not prefix + number.
int IndexAfter(std::wstring_view key, std::wstring_view prefix)
{
    if (key.size() <= prefix.size() || !SameName(key.substr(0, prefix.size()), prefix))
        return -1;
    return ParseIndex(key.substr(prefix.size()));
}

// A key of section "RESOLUTION" as the home screen builds it: "%d*%d".
bool ParseScreenKey(std::wstring_view key, int& width, int& height)
{
    const size_t star = key.find(L'*');
    if (star == std::wstring_view::npos)
        return false;
    width = ParseIndex(key.substr(0, star));
    height = ParseIndex(key.substr(star + 1));
    return width > 0 && height > 0;
}

bool IsPictureName(std::wstring_view name)
{
    const size_t dot = name.rfind(L'.');
    if (dot == std::wstring_view::npos)
        return false;
    const std::wstring ext = FoldName(name.substr(dot + 1));
    return ext == L"png" || ext == L"jpg" || ext == L"jpeg" || ext == L"bmp";
}

// Start-up's readers stop at the first empty picture name, as start-up does.
// To look past it, the checker stands in this name, which no file can have,
// and reads again; a few of them per file, so a wild index stays cheap.
constexpr wchar_t kUnnamed[] = L"?";
constexpr int kMaxStandIns = 64;

bool Unnamed(std::wstring_view name)
{
    return name.empty() || name == kUnnamed;
}

struct Location {
    Location(std::wstring f, int l = 0, std::wstring s = {}, std::wstring k = {})
        : file(std::move(f)), line(l), section(std::move(s)), key(std::move(k))
    {
    }

    std::wstring file;
    int line = 0;
    std::wstring section;
    std::wstring key;
};

struct IniFile {
    std::wstring name;
    FileRead read = FileRead::Missing;
    IniStore store;

    bool Present() const { return read == FileRead::Ok; }
    // The key's line, or its section's when the key is missing.
    Location At(std::wstring_view section, std::wstring_view key = {}) const
    {
        int line = key.empty() ? 0 : store.LineOf(section, key);
        if (line == 0)
            line = store.LineOf(section);
        return {name, line, std::wstring(section), std::wstring(key)};
    }
};

// The section the readers see: the first of that name.
const IniStore::SectionLines* FindSection(const std::vector<IniStore::SectionLines>& outline, std::wstring_view section)
{
    for (const auto& s : outline)
        if (s.line > 0 && SameName(s.name, section))
            return &s;
    return nullptr;
}

// A count as written: whether it is there and a plain decimal number.
struct Count {
    bool present = false;
    bool plain = false;
    int value = 0;  // as the home screen reads it
};

Count ReadCount(const IniFile& ini, std::wstring_view section, std::wstring_view key)
{
    Count c;
    c.present = ini.store.LineOf(section, key) != 0;
    const std::wstring raw = ini.store.GetString(section, key);
    c.plain = !raw.empty() && raw.size() <= 9 &&
              std::all_of(raw.begin(), raw.end(), [](wchar_t ch) { return ch >= L'0' && ch <= L'9'; });
    c.value = ini.store.GetInt(section, key);
    return c;
}

// An icon list as its file spells it: a desktop page or the shortcut bar.
struct IconList {
    std::wstring section;
    std::wstring countKey;
    std::wstring prefix;  // of the five icon keys
    std::wstring folder;  // of the pictures
    int capacity = 0;     // icons that fit; 0 when there is no limit
    Count count;
    std::map<int, std::set<size_t>> keys;  // index -> which of kIconKeys it has

    int Highest() const { return keys.empty() ? -1 : keys.rbegin()->first; }
    std::wstring ImageKey(int index) const { return prefix + kIconKeys[kImageKey] + Num(index); }
};

IconList DescribeList(const IniFile& ini, const std::vector<IniStore::SectionLines>& outline, std::wstring section,
                      std::wstring countKey, std::wstring prefix, std::wstring folder)
{
    IconList list;
    list.section = std::move(section);
    list.countKey = std::move(countKey);
    list.prefix = std::move(prefix);
    list.folder = std::move(folder);
    list.count = ReadCount(ini, list.section, list.countKey);
    if (const auto* s = FindSection(outline, list.section))
        for (const auto& k : s->keys)
            for (size_t n = 0; n < std::size(kIconKeys); ++n)
                if (const int index = IndexAfter(k.name, list.prefix + kIconKeys[n]); index >= 0)
                    list.keys[index].insert(n);
    return list;
}

// One resolution folder to check, and what its pictures tell about the screen.
struct Target {
    Folders folders;            // resolution: this folder
    std::wstring screen;        // "1024*600", when a screen size maps to it
    int width = 0, height = 0;  // that screen size; 0 when unknown
    bool present = false;
    bool reported = false;   // its absence has been reported
    PictureProbe wallpaper;  // the first wallpaper: the page size
    PictureProbe titleBar;
    PictureProbe shortcutBack;
};

struct NameRules {
    // Why a section is never read; empty when it is.
    std::function<std::wstring(std::wstring_view section)> section;
    // Why a key of a read section is never read; empty when it is.
    std::function<std::wstring(std::wstring_view section, std::wstring_view key)> key;
};

bool Ok(const PictureProbe& p)
{
    return p.status == PictureProbe::Status::Ok;
}

bool SameSize(const PictureProbe& a, const PictureProbe& b)
{
    return a.width == b.width && a.height == b.height;
}

class Checker {
public:
    Checker(const fs::path& root, const CheckOptions& options) : m_files(root), m_options(options) {}

    std::vector<Finding> Run();

private:
    // Errors that stop start-up come first, in the order start-up meets
    // them; then the other errors, then the warnings.
    enum Rank { STOPS, ERROR, WARNING };

    void Add(Rank rank, const Location& at, std::wstring message)
    {
        const Severity severity = rank == WARNING ? Severity::Warning : Severity::Error;
        m_findings.push_back({rank, {severity, SlashPath(at.file), at.line, at.section, at.key, std::move(message)}});
    }

    // Reads an INI file; a missing one is reported with `missing` as its message.
    IniFile OpenIni(const std::wstring& relative, Rank rank, const std::wstring& missing);
    void CheckNames(const IniFile& ini, const NameRules& rules);
    PictureProbe CheckPicture(const std::wstring& relative, Rank rank, const Location& at, const std::wstring& failure,
                              bool failureNamesFile);
    // False, after reporting it once, when the target's folder is missing.
    bool Usable(Target& t);

    void ResolveTargets(const IniFile& system);
    void CheckDesktop(const IniFile& ini);
    void CheckListKeys(const IniFile& ini, const IconList& list);
    void CheckIconStep(const LoadStep& step, const IconRecord& icon, const IconList& list, const IniFile& ini);
    void CheckIconPicture(const std::wstring& value, const IconList& list, const Location& at);
    void CheckSharedPictures(Target& t);
    void CheckSearch(Target& t);
    void CheckDock(const IniFile& ini);
    void CheckUnused();

    InstallFiles m_files;
    CheckOptions m_options;
    Folders m_folders = ResolveFolders(kProgram, 0, 0, IniStore());
    std::vector<Target> m_targets;
    std::set<std::wstring> m_used;  // UseKey of every picture something shows
    std::vector<std::pair<Rank, Finding>> m_findings;
};

IniFile Checker::OpenIni(const std::wstring& relative, Rank rank, const std::wstring& missing)
{
    IniFile ini;
    ini.name = relative;
    std::string bytes;
    ini.read = ReadFileBytes(m_files.Find(relative), bytes);
    if (ini.read == FileRead::Missing) {
        Add(rank, {relative}, missing);
        return ini;
    }
    if (ini.read == FileRead::Failed) {
        Add(rank, {relative}, L"cannot be read");
        return ini;
    }
    ini.store = IniStore::FromBytes(bytes);
    if (const int line = IniStore::FirstInvalidLine(bytes)) {
        const IniStore::Encoding e = ini.store.GetEncoding();
        const wchar_t* encoding = e == IniStore::Encoding::Gbk       ? L"GBK (code page 936)"
                                  : e == IniStore::Encoding::Utf8Bom ? L"UTF-8"
                                                                     : L"UTF-16LE";
        Add(WARNING, {relative, line},
            std::wstring(L"bytes that are not valid ") + encoding + L" text: they read as '?'");
    }
    return ini;
}

void Checker::CheckNames(const IniFile& ini, const NameRules& rules)
{
    std::map<std::wstring, int> sections;  // folded name -> line of the first
    for (const auto& s : ini.store.Outline()) {
        if (s.line == 0) {
            for (const auto& k : s.keys)
                Add(WARNING, {ini.name, k.line, {}, k.name}, L"outside any section: never read");
            continue;
        }
        const auto [first, isFirst] = sections.emplace(FoldName(s.name), s.line);
        if (!isFirst) {
            Add(WARNING, {ini.name, s.line, s.name},
                L"repeated section: only the one at line " + Num(first->second) + L" is read");
            continue;
        }
        if (std::wstring why = rules.section(s.name); !why.empty()) {
            Add(WARNING, {ini.name, s.line, s.name}, std::move(why));
            continue;
        }
        std::map<std::wstring, int> keys;
        for (const auto& k : s.keys) {
            const auto [firstKey, isFirstKey] = keys.emplace(FoldName(k.name), k.line);
            if (!isFirstKey)
                Add(WARNING, {ini.name, k.line, s.name, k.name},
                    L"repeated: only line " + Num(firstKey->second) + L" is read");
            else if (std::wstring why = rules.key(s.name, k.name); !why.empty())
                Add(WARNING, {ini.name, k.line, s.name, k.name}, std::move(why));
        }
    }
}

PictureProbe Checker::CheckPicture(const std::wstring& relative, Rank rank, const Location& at,
                                   const std::wstring& failure, bool failureNamesFile)
{
    const PictureProbe probe = ProbePicture(m_files.Find(relative));
    const std::wstring name = failureNamesFile ? std::wstring() : SlashPath(relative) + L": ";
    switch (probe.status) {
    case PictureProbe::Status::Ok:
        break;
    case PictureProbe::Status::Missing:
        Add(rank, at, failure + L" (" + name + L"missing)");
        break;
    case PictureProbe::Status::Unreadable:
        Add(rank, at, failure + L" (" + name + L"cannot be read)");
        break;
    case PictureProbe::Status::Corrupt:
        Add(rank, at,
            failure + L" (" + name + L"not a PNG, JPEG or BMP picture, or damaged: " + Widen(probe.reason) + L")");
        break;
    case PictureProbe::Status::Unsupported:
        Add(WARNING, at,
            L"cannot verify " + SlashPath(relative) + L": a kind of picture this check does not decode (" +
                Widen(probe.reason) + L"); make sure the tablet shows it");
        break;
    }
    return probe;
}

bool Checker::Usable(Target& t)
{
    if (t.present)
        return true;
    if (!t.reported) {
        t.reported = true;
        std::wstring why = L"missing: the resolution folder";
        if (!t.screen.empty())
            why += L" of the screen size " + t.screen;
        const std::wstring& folder = t.folders.resolution;
        Add(STOPS, {folder.substr(0, folder.size() - 1)},
            why + L", which holds the wallpapers and the title bar, drawer, menu and search bar pictures");
    }
    return false;
}

void Checker::ResolveTargets(const IniFile& system)
{
    const auto add = [this](int cx, int cy, const IniStore& ini, bool sized) {
        Target t;
        t.folders = ResolveFolders(kProgram, cx, cy, ini);
        for (const Target& other : m_targets)
            if (SameName(other.folders.resolution, t.folders.resolution))
                return;
        if (sized) {
            t.screen = Num(cx) + L"*" + Num(cy);
            t.width = cx;
            t.height = cy;
        }
        std::error_code ec;
        t.present = fs::is_directory(m_files.Find(t.folders.resolution), ec);
        m_targets.push_back(std::move(t));
    };

    if (m_options.width > 0) {
        add(m_options.width, m_options.height, system.store, true);
    } else {
        const auto outline = system.store.Outline();
        if (const auto* s = FindSection(outline, L"RESOLUTION")) {
            for (const auto& k : s->keys) {
                int w = 0, h = 0;
                if (ParseScreenKey(k.name, w, h))
                    add(w, h, system.store, true);
            }
        }
        // No screen size named: every screen gets the default folder.
        if (m_targets.empty())
            add(0, 0, IniStore(), false);
    }

    CheckNames(system, {[](std::wstring_view section) {
                            return SameName(section, L"RESOLUTION") ? std::wstring() : L"unknown section: never read";
                        },
                        [](std::wstring_view, std::wstring_view key) {
                            int w = 0, h = 0;
                            return ParseScreenKey(key, w, h)
                                       ? std::wstring()
                                       : L"never read: a key is a screen size written WIDTH*HEIGHT, as 1024*600";
                        }});
}

void Checker::CheckDesktop(const IniFile& ini)
{
    constexpr wchar_t kBackground[] = L"BACKGROUND";
    constexpr wchar_t kNumber[] = L"BACKGROUND_NUMBER";
    constexpr wchar_t kWallpaperPrefix[] = L"BACKGROUND_";
    if (!ini.Present())
        return;

    const auto outline = ini.store.Outline();
    int named = 0;  // the last page that names a wallpaper
    if (const auto* s = FindSection(outline, kBackground))
        for (const auto& k : s->keys)
            named = std::max(named, IndexAfter(k.name, kWallpaperPrefix));
    const Count pages = ReadCount(ini, kBackground, kNumber);
    const int pageCount = std::max(pages.value, 0);
    std::vector<IconList> lists;
    for (int p = 1; p <= std::min(pageCount, named); ++p)
        lists.push_back(DescribeList(ini, outline, L"DESKTOP_" + Num(p), L"DESKTOP_ICONTOTALNUMBER", L"DESKTOP_ICON_",
                                     m_folders.desktopPic));

    DesktopConfig desktop;
    IniStore store = ini.store;
    for (int standIns = 0;; ++standIns) {
        desktop = ReadDesktopConfig(store);
        if (standIns == kMaxStandIns)
            break;
        const size_t page = desktop.wallpapers.size();
        if (page > 0 && desktop.pages.size() < page && static_cast<int>(page) <= named) {
            store.SetString(kBackground, kWallpaperPrefix + Num(static_cast<int>(page)), kUnnamed);
            continue;
        }
        if (page == 0 || desktop.pages.size() != page || desktop.pages.back().empty() ||
            !desktop.pages.back().back().imagePath.empty())
            break;
        const IconList& list = lists[page - 1];
        const int index = static_cast<int>(desktop.pages.back().size()) - 1;
        if (index > list.Highest())
            break;
        store.SetString(list.section, list.ImageKey(index), kUnnamed);
    }

    if (const std::wstring failure = DesktopConfigFailure(desktop); !failure.empty())
        Add(STOPS, ini.At(kBackground, kNumber),
            failure + (pages.present ? L" (reads as " + Num(pages.value) + L")" : std::wstring(L" (missing)")));
    else if (!pages.plain)
        Add(ERROR, ini.At(kBackground, kNumber), L"not a plain number: read as " + Num(pages.value));
    if (pageCount > 0 && desktop.startPage > pageCount - 1)
        Add(WARNING, ini.At(kBackground, L"BACKGROUND_LOGON"),
            L"start page " + Num(desktop.startPage) + L" is past the last page (" + Num(pageCount - 1) +
                L", counted from 0): the last page shows");

    const int homePage = pageCount / 2;
    for (size_t p = 0; p < lists.size(); ++p) {
        lists[p].capacity = RowsOnPage(static_cast<int>(p), homePage) * PAGE_COLUMNS;
        CheckListKeys(ini, lists[p]);
    }

    // The wallpapers of every resolution folder; the icons, the same for all, once.
    for (size_t k = 0; k < m_targets.size(); ++k) {
        Target& t = m_targets[k];
        for (const LoadStep& step : DesktopLoadSteps(desktop, t.folders)) {
            if (step.item == LoadItem::DesktopIcon) {
                if (k == 0)
                    CheckIconStep(step, desktop.pages[step.page][step.index], lists[step.page], ini);
                continue;
            }
            if (!Usable(t))
                continue;
            const std::wstring key = kWallpaperPrefix + Num(step.page + 1);
            const std::wstring& name = desktop.wallpapers[step.page];
            m_used.insert(UseKey(step.path));
            if (step.page + 1 > named) {
                Add(STOPS, ini.At(kBackground, kNumber),
                    step.failure + L" (out of range: " + Num(pageCount) +
                        L" pages, but wallpapers are named only up to BACKGROUND_" + Num(named) + L")");
                continue;
            }
            if (Unnamed(name)) {
                Add(STOPS, ini.At(kBackground, key), step.failure + L" (no wallpaper named)");
                continue;
            }
            const PictureProbe probe = CheckPicture(step.path, STOPS, ini.At(kBackground, key), step.failure, false);
            if (!Ok(probe))
                continue;
            const std::wstring what = SlashPath(step.path) + L" is " + Size(probe);
            if (!Ok(t.wallpaper)) {
                t.wallpaper = probe;
                if (t.width > 0 && (probe.width != t.width || probe.height != t.height))
                    Add(WARNING, ini.At(kBackground, key),
                        what + L", but the screen " + t.screen + L" is " + Num(t.width) + L"x" + Num(t.height) +
                            L": the first wallpaper sets the page size");
            } else if (!SameSize(probe, t.wallpaper)) {
                Add(WARNING, ini.At(kBackground, key),
                    what + L", but the first wallpaper, which sets the page size, is " + Size(t.wallpaper));
            }
        }
    }

    std::map<std::wstring, const IconList*> byName;
    for (const IconList& list : lists)
        byName[FoldName(list.section)] = &list;
    // Sections "DESKTOP_<p>" and keys "BACKGROUND_<p>" of pages that exist.
    const auto pageRule = [pageCount](int page, const wchar_t* unknown) {
        if (page < 1)
            return std::wstring(unknown);
        return page <= pageCount ? std::wstring() : L"never read: there are " + Num(pageCount) + L" pages";
    };
    CheckNames(ini, {[pageRule](std::wstring_view section) {
                         if (SameName(section, L"BACKGROUND"))
                             return std::wstring();
                         return pageRule(IndexAfter(section, L"DESKTOP_"), L"unknown section: never read");
                     },
                     [pageRule, &byName, reported = std::set<std::wstring>()](std::wstring_view section,
                                                                              std::wstring_view key) mutable {
                         if (SameName(section, L"BACKGROUND")) {
                             if (SameName(key, L"BACKGROUND_NUMBER") || SameName(key, L"BACKGROUND_LOGON"))
                                 return std::wstring();
                             return pageRule(IndexAfter(key, L"BACKGROUND_"), L"unknown key: never read");
                         }
                         if (SameName(key, L"DESKTOP_ICONTOTALNUMBER"))
                             return std::wstring();
                         const auto list = byName.find(FoldName(section));
                         const int count = list == byName.end() ? 0 : list->second->count.value;
                         for (const wchar_t* field : kIconKeys) {
                             const int index = IndexAfter(key, std::wstring(L"DESKTOP_ICON_") + field);
                             if (index < 0)
                                 continue;
                             // One word per icon, not one per key.
                             if (index < count || !reported.insert(FoldName(section) + L"#" + Num(index)).second)
                                 return std::wstring();
                             return L"never read: index " + Num(index) + L" is not below the count " + Num(count);
                         }
                         return std::wstring(L"unknown key: never read");
                     }});
}

void Checker::CheckListKeys(const IniFile& ini, const IconList& list)
{
    const Location countAt = ini.At(list.section, list.countKey);
    if (!list.count.present) {
        if (!list.keys.empty())
            Add(ERROR, countAt, L"missing: the icons of this section are never read");
        return;
    }
    if (!list.count.plain)
        Add(ERROR, countAt, L"not a plain number: read as " + Num(list.count.value));
    if (list.capacity > 0 && list.count.value > list.capacity)
        Add(WARNING, countAt,
            Num(list.count.value) + L" icons, but the page holds " + Num(list.capacity) + L": the icons from index " +
                Num(list.capacity) + L" on draw over the next page");
    for (const auto& [index, fields] : list.keys) {
        if (index >= list.count.value)
            break;
        for (size_t n = 1; n < std::size(kIconKeys); ++n)
            if (!fields.count(n))
                Add(WARNING, ini.At(list.section, list.prefix + kIconKeys[n] + Num(index)), L"missing: reads as empty");
    }
}

void Checker::CheckIconStep(const LoadStep& step, const IconRecord& icon, const IconList& list, const IniFile& ini)
{
    if (!Unnamed(icon.imagePath)) {
        CheckIconPicture(icon.imagePath, list, ini.At(list.section, list.ImageKey(step.index)));
        return;
    }
    // Start-up would load the folder itself as a picture.
    const std::wstring failure = IconLoadFailure(list.folder);
    if (step.index > list.Highest())
        Add(STOPS, ini.At(list.section, list.countKey),
            failure + L" (out of range: " + Num(list.count.value) + L" icons, but " +
                (list.keys.empty() ? std::wstring(L"no icon has keys")
                                   : L"keys go only up to index " + Num(list.Highest())) +
                L")");
    else if (!list.keys.count(step.index))
        Add(STOPS, ini.At(list.section, list.ImageKey(step.index)),
            failure + L" (index " + Num(step.index) + L" is missing between 0 and the count)");
    else
        Add(STOPS, ini.At(list.section, list.ImageKey(step.index)), failure + L" (no picture named)");
}

void Checker::CheckIconPicture(const std::wstring& value, const IconList& list, const Location& at)
{
    const std::wstring slashed = SlashPath(value);
    const std::wstring normal = fs::path(slashed).lexically_normal().generic_wstring();
    if (slashed.front() == L'/' || slashed.find(L':') != std::wstring::npos || normal.rfind(L"..", 0) == 0) {
        Add(WARNING, at, L"\"" + value + L"\" leaves its folder " + SlashPath(list.folder));
    } else if (slashed.find(L'/') != std::wstring::npos) {
        Add(WARNING, at,
            L"\"" + value + L"\" lies below its folder " + SlashPath(list.folder) +
                L": the next add or delete here writes back \"" + slashed.substr(slashed.rfind(L'/') + 1) +
                L"\" alone");
    }

    const std::wstring file = list.folder + value;
    m_used.insert(UseKey(file));
    const PictureProbe probe = CheckPicture(file, STOPS, at, IconLoadFailure(file), true);
    const IconMetrics metrics;
    if (Ok(probe) && (probe.width != metrics.iconWidth || probe.height != metrics.iconHeight))
        Add(WARNING, at,
            SlashPath(file) + L" is " + Size(probe) + L": icons are drawn at " + Num(metrics.iconWidth) + L"x" +
                Num(metrics.iconHeight));

    // The selected picture is optional, but one that is there must load.
    const std::wstring selected = SelectedImagePath(file);
    if (!m_files.Exists(selected))
        return;
    m_used.insert(UseKey(selected));
    const PictureProbe sel = CheckPicture(selected, ERROR, at, IconLoadFailure(selected), true);
    if (Ok(sel) && Ok(probe) && !SameSize(sel, probe))
        Add(WARNING, at,
            SlashPath(selected) + L" is " + Size(sel) + L", but the picture it stands in for is " + Size(probe));
}

void Checker::CheckSharedPictures(Target& t)
{
    if (!Usable(t))
        return;
    std::vector<PictureProbe> probes;
    for (const LoadStep& step : SharedPictureSteps(t.folders)) {
        m_used.insert(UseKey(step.path));
        probes.push_back(CheckPicture(step.path, STOPS, {step.path}, step.failure, true));
    }
    t.titleBar = probes[0];
    t.shortcutBack = probes[1];
    const auto file = [&t](int k) { return t.folders.resolution + SHARED_PICTURES[k].file; };

    const PictureProbe& page = t.wallpaper;
    if (Ok(page) && Ok(t.titleBar) && t.titleBar.width != page.width)
        Add(WARNING, {file(0)}, L"is " + Size(t.titleBar) + L", but pages are " + Num(page.width) + L" wide");
    if (Ok(page) && Ok(t.shortcutBack) && t.shortcutBack.height != page.height)
        Add(WARNING, {file(1)}, L"is " + Size(t.shortcutBack) + L", but the screen is " + Num(page.height) + L" high");
    // The pressed and the resting picture of the handle and of each menu entry take each other's place.
    for (int k = 2; k + 1 < 8; k += 2)
        if (Ok(probes[k]) && Ok(probes[k + 1]) && !SameSize(probes[k], probes[k + 1]))
            Add(WARNING, {file(k + 1)},
                L"is " + Size(probes[k + 1]) + L", but " + SHARED_PICTURES[k].file + L" is " + Size(probes[k]));

    // The home screen starts without a status or battery picture and shows nothing in its place.
    std::vector<std::wstring> quiet;
    for (const TitleIconFiles& icon : kTitleIconFiles) {
        quiet.push_back(icon.enabled);
        if (!SameName(icon.disabled, icon.enabled))
            quiet.push_back(icon.disabled);
    }
    quiet.insert(quiet.end(), kBatteryPictureFiles.begin(), kBatteryPictureFiles.end());
    for (const std::wstring& name : quiet) {
        const std::wstring path = t.folders.resolution + name;
        m_used.insert(UseKey(path));
        CheckPicture(path, WARNING, {path}, L"cannot be loaded: nothing shows in its place", true);
    }
}

void Checker::CheckSearch(Target& t)
{
    if (!t.present)
        return;
    const IniFile ini = OpenIni(t.folders.resolution + L"search.ini", ERROR, L"missing: the search box has no size");
    if (!ini.Present())
        return;
    for (const wchar_t* key : kSearchKeys)
        if (ini.store.LineOf(L"GOOGLESEARCH", key) == 0)
            Add(WARNING, ini.At(L"GOOGLESEARCH", key), L"missing: reads as 0");
    CheckNames(ini, {[](std::wstring_view section) {
                         return SameName(section, L"GOOGLESEARCH") ? std::wstring() : L"unknown section: never read";
                     },
                     [](std::wstring_view, std::wstring_view key) {
                         for (const wchar_t* known : kSearchKeys)
                             if (SameName(key, known))
                                 return std::wstring();
                         return std::wstring(L"unknown key: never read");
                     }});
}

void Checker::CheckDock(const IniFile& ini)
{
    if (!ini.Present())
        return;
    const IconList list = DescribeList(ini, ini.store.Outline(), L"SHOTCUT", L"SHOTCUT_ICONTOTALNUMBER",
                                       L"SHOTCUT_ICON_", m_folders.pic);
    CheckListKeys(ini, list);

    std::vector<IconRecord> dock;
    IniStore store = ini.store;
    for (int standIns = 0;; ++standIns) {
        dock = ReadDockConfig(store);
        const int index = static_cast<int>(dock.size()) - 1;
        if (standIns == kMaxStandIns || dock.empty() || !dock.back().imagePath.empty() || index > list.Highest())
            break;
        store.SetString(list.section, list.ImageKey(index), kUnnamed);
    }
    for (const LoadStep& step : DockLoadSteps(dock, m_folders))
        CheckIconStep(step, dock[step.index], list, ini);

    // The bar scrolls its panel (the drawer picture less the title bar) over
    // rows laid out for the screen below the title bar. A panel taller than
    // that screen, or narrower than six icons, leaves icons no drag brings into view.
    const int icons = static_cast<int>(dock.size());
    for (const Target& t : m_targets) {
        if (!t.present || icons == 0 || !Ok(t.wallpaper) || !Ok(t.titleBar) || !Ok(t.shortcutBack))
            continue;
        const int column = t.wallpaper.height - t.titleBar.height;
        const int visible = t.shortcutBack.height - t.titleBar.height;
        const DockLayout layout = LayoutDockIcons(icons, t.shortcutBack.width, column);
        const int maxScroll = std::max(layout.contentHeight - visible, 0);
        const int shown = std::min(visible, column);
        for (int i = 0; i < icons; ++i) {
            const Rect& hit = layout.icons[static_cast<size_t>(i)].hit;
            if (hit.bottom <= maxScroll + shown && hit.left >= 0 && hit.right <= t.shortcutBack.width)
                continue;
            Add(WARNING, ini.At(list.section, list.countKey),
                L"icon " + Num(i) + L" lies beyond the bar's scroll range: with " +
                    SlashPath(t.folders.resolution + SHARED_PICTURES[1].file) + L" at " + Size(t.shortcutBack) +
                    L" no drag brings it into view");
            break;
        }
    }

    CheckNames(
        ini, {[](std::wstring_view section) {
                  return SameName(section, L"SHOTCUT") ? std::wstring() : L"unknown section: never read";
              },
              [count = list.count.value, reported = std::set<int>()](std::wstring_view, std::wstring_view key) mutable {
                  if (SameName(key, L"SHOTCUT_ICONTOTALNUMBER"))
                      return std::wstring();
                  for (const wchar_t* field : kIconKeys) {
                      const int index = IndexAfter(key, std::wstring(L"SHOTCUT_ICON_") + field);
                      if (index < 0)
                          continue;
                      if (index < count || !reported.insert(index).second)
                          return std::wstring();
                      return L"never read: index " + Num(index) + L" is not below the count " + Num(count);
                  }
                  return std::wstring(L"unknown key: never read");
              }});
}

void Checker::CheckUnused()
{
    std::vector<std::wstring> folders = {m_folders.desktopPic, m_folders.pic};
    for (const Target& t : m_targets)
        if (t.present)
            folders.push_back(t.folders.resolution);
    for (const std::wstring& folder : folders) {
        std::vector<std::wstring> names = m_files.FilesIn(folder);
        std::sort(names.begin(), names.end());
        for (const std::wstring& name : names)
            if (IsPictureName(name) && !m_used.count(UseKey(folder + name)))
                Add(WARNING, {folder + name}, L"unused picture: nothing in the installation shows it");
    }
}

std::vector<Finding> Checker::Run()
{
    // Files and pictures in the order the home screen reads them.
    const IniFile system = OpenIni(L"system.ini", ERROR,
                                   L"missing: every screen size uses the resolution folder " +
                                       m_folders.resolution.substr(0, m_folders.resolution.size() - 1));
    ResolveTargets(system);
    const IniFile desktop = OpenIni(L"IconConfig.ini", STOPS, DesktopConfigFailure(DesktopConfig{}) + L" (missing)");
    CheckDesktop(desktop);
    for (Target& t : m_targets) {
        CheckSharedPictures(t);
        CheckSearch(t);
    }
    const IniFile dock = OpenIni(L"ShotCutConfig.ini", ERROR, L"missing");
    CheckDock(dock);
    CheckUnused();

    std::stable_sort(m_findings.begin(), m_findings.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Finding> out;
    for (auto& f : m_findings)
        out.push_back(std::move(f.second));
    return out;
}

}  // namespace

CheckResult CheckInstallation(const fs::path& root, const CheckOptions& options)
{
    CheckResult result;
    std::error_code ec;
    fs::directory_iterator probe(root, ec);
    if (ec || !fs::is_directory(root, ec))
        return result;
    result.readable = true;
    result.findings = Checker(root, options).Run();
    return result;
}

int ExitStatusFor(const CheckResult& result)
{
    return result.readable ? ExitStatusFor(result.findings) : 2;
}

}  // namespace lumora
