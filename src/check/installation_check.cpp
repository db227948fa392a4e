/*
 * Replays the home screen's start-up on an installation without running it, and collects what
 * would stop it or look wrong. Run drives a Checker through the INI files and pictures in reading
 * order. Each step relies on state left by earlier ones: the resolution folders to check, the
 * picture sizes stored in each Target, and the set of pictures in use, which the final search for
 * unused files needs complete. Findings are buffered with a rank and sorted at the end, so those
 * that stop start-up come first.
 */
#include "check/installation_check.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <system_error>

#include "check/install_files.h"
#include "check/picture_probe.h"
#include "framework/codepage.h"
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
constexpr wchar_t kDriver[] = L"ecdriver.dll";

// How many empty names the readers look past: each is a start-up stop of
// its own, and a wild file stays cheap.
constexpr int kPastEmptyNames = 64;

std::wstring Num(int n)
{
    // std::to_wstring groups no digits, so sizes and indices read the same in every finding.
    return std::to_wstring(n);
}

std::wstring Size(const PictureProbe& p)
{
    return Num(p.width) + L"x" + Num(p.height);
}

std::wstring Widen(const std::string& ascii)
{
    // Copies char by char, which is right for ASCII only: a byte above 0x7F would not become the
    // character it encodes. Text from outside the program needs FromUtf8 instead.
    return std::wstring(ascii.begin(), ascii.end());
}

bool SameName(std::wstring_view a, std::wstring_view b)
{
    return FoldName(a) == FoldName(b);
}

// A relative path as one spelling, for telling which files are in use.
std::wstring UseKey(std::wstring_view relative)
{
    // "Icons\A.png" and "icons/./a.png" both become "icons/a.png". Entries of m_used and the
    // lookups in CheckUnused must go through this function alike, or a picture in use is reported
    // as unused.
    return FoldName(NormalPath(relative));
}

// A key of section "RESOLUTION" as the home screen builds it: "%d*%d".
bool ParseScreenKey(std::wstring_view key, int& width, int& height)
{
    const size_t star = key.find(L'*');
    if (star == std::wstring_view::npos)
        return false;
    // "1024*600" gives 1024 and 600. A side of 0 is refused below, so callers may take a
    // successful parse as two positive sizes.
    width = ParseIndex(key.substr(0, star));
    height = ParseIndex(key.substr(star + 1));
    return width > 0 && height > 0;
}

bool IsPictureName(std::wstring_view name)
{
    const size_t dot = name.rfind(L'.');
    if (dot == std::wstring_view::npos)
        return false;
    // Only the text after the last dot counts, so "a.png.txt" is no picture and "A.JPG" is one.
    const std::wstring ext = FoldName(name.substr(dot + 1));
    return ext == L"png" || ext == L"jpg" || ext == L"jpeg" || ext == L"bmp";
}

bool Unnamed(std::wstring_view name)
{
    return name.empty();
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

// An INI file together with the outcome of reading it. When the read did not succeed the store
// stays empty, so the checks that would misread an empty store as missing keys ask Present()
// first.
struct IniFile {
    std::wstring name;
    FileRead read = FileRead::Missing;
    IniStore store;

    bool Present() const { return read == FileRead::Ok; }
    // The key's line, or its section's when the key is missing.
    Location At(std::wstring_view section, std::wstring_view key = {}) const
    {
        // LineOf gives 0 for a key that is not there. The section's line is the next best place to
        // point at; if that is missing too, the line stays 0 and the finding is about the whole
        // file.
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
    // Presence is asked by line, not by value, so that a key with nothing after its "=" counts as
    // present but not plain.
    c.present = ini.store.LineOf(section, key) != 0;
    const std::wstring raw = ini.store.GetString(section, key);
    // At most nine digits keeps a plain count within 999999999, which an int holds.
    c.plain = !raw.empty() && raw.size() <= 9 &&
              std::all_of(raw.begin(), raw.end(), [](wchar_t ch) { return ch >= L'0' && ch <= L'9'; });
    c.value = ini.store.GetInt(section, key);
    return c;
}

// An icon list as its file spells it: a desktop page or the shortcut bar.
struct IconList : IconListKeys {
    std::wstring folder;  // of the pictures
    std::wstring what;    // "the page" or "the bar", for findings
    int capacity = 0;     // icons that fit; 0 when there is no limit
    Count count;
    // Ordered by index: Highest reads the last entry, and CheckListKeys stops at the first index
    // past the count.
    std::map<int, std::set<int>> keys;  // index -> which IconFields it has

    // With no keys the result is -1, so index 0 already counts as past the end in CheckIconStep.
    int Highest() const { return keys.empty() ? -1 : keys.rbegin()->first; }
    std::wstring ImageKey(int index) const { return Key(IconField::ImagePath, index); }
};

IconList DescribeList(const IniFile& ini, const std::vector<IniStore::SectionLines>& outline, IconListKeys keys,
                      std::wstring folder, std::wstring what)
{
    IconList list;
    // Assigns only the base part, the section, count key and prefix; the lines below read the
    // section and count key from it, so it must come first.
    static_cast<IconListKeys&>(list) = std::move(keys);
    list.folder = std::move(folder);
    list.what = std::move(what);
    list.count = ReadCount(ini, list.section, list.countKey);
    // Each key is tried against the prefix joined with each field name. An index of 0 or more is a
    // match, recorded under that index whether or not it lies below the count; the checks compare
    // the two later.
    if (const auto* s = FindSection(outline, list.section))
        for (const auto& k : s->keys)
            for (int n = 0; n < ICON_FIELD_COUNT; ++n)
                if (const int index = IndexAfter(k.name, list.prefix + ICON_FIELDS[n]); index >= 0)
                    list.keys[index].insert(n);
    return list;
}

// One resolution folder to check, and what its pictures tell about the screen.
struct Target {
    // ResolveTargets fills the folder and screen size, CheckDesktop the first wallpaper, and
    // CheckSharedPictures the other probes. CheckSearch and CheckDock only read them, and skip a
    // comparison whose probe is not Ok.
    Folders folders;            // resolution: this folder
    std::wstring screen;        // "1024*600", when a screen size maps to it
    int width = 0, height = 0;  // that screen size; 0 when unknown
    bool present = false;
    // The default folder checked beside the sizes "system.ini" maps: only a
    // screen of another size uses it.
    bool fallback = false;
    bool reported = false;   // its absence has been reported
    // Stays at its initial state until a wallpaper of this folder loads. If the first is damaged,
    // the next good one takes its place as the size the others are compared with.
    PictureProbe wallpaper;  // the first wallpaper: the page size
    PictureProbe titleBar;
    PictureProbe shortcutBack;
    PictureProbe searchBar;
};

// Why a key of an icon list's section is never read; empty when it is.
// `reported` keeps one word per icon, not one per key.
std::wstring IconKeyRule(std::wstring_view key, const IconListKeys& list, int count, std::set<int>& reported)
{
    if (SameName(key, list.countKey))
        return {};
    for (const wchar_t* field : ICON_FIELDS) {
        const int index = IndexAfter(key, list.prefix + field);
        if (index < 0)
            continue;
        // Two reasons share this exit: the index is below the count and so is read, or the icon
        // was already reported. With a count of 3, the first key of index 5 is reported and its
        // other fields stay quiet.
        if (index < count || !reported.insert(index).second)
            return {};
        return L"never read: index " + Num(index) + L" is not below the count " + Num(count);
    }
    return L"unknown key: never read";
}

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

// Holds the state of one check. The steps must run in the order Run gives them, as later ones use
// targets, probes and used names that earlier ones record.
class Checker {
public:
    Checker(const fs::path& root, const CheckOptions& options) : m_files(root), m_options(options) {}

    std::vector<Finding> Run();

private:
    // Errors are what stops start-up, in the order start-up meets them;
    // everything else is a warning: the home screen starts.
    enum Rank { STOPS, WARNING };

    void Add(Rank rank, const Location& at, std::wstring message)
    {
        const Severity severity = rank == WARNING ? Severity::Warning : Severity::Error;
        // The rank is kept beside the finding for the sort in Run, which drops it afterwards.
        // Slashes are unified here, so callers may pass a file name in either spelling.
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
    void CheckIconStep(const LoadStep& step, const std::vector<IconRecord>& icons, const IconList& list,
                       const IniFile& ini);
    void CheckIconPicture(const std::wstring& value, const IconList& list, const Location& at);
    void CheckSharedPictures(Target& t);
    void CheckSearch(Target& t);
    void CheckDock(const IniFile& ini);
    void CheckUnused();
    void CheckDriver();
    void CheckEncoding(const IniFile& ini, std::string_view bytes);

    InstallFiles m_files;
    CheckOptions m_options;
    // Resolved without a screen size or settings. Its desktopPic and pic folders serve the checks
    // that run once for the installation; resolution folders come from m_targets instead.
    Folders m_folders = ResolveFolders(kProgram, 0, 0, IniStore());
    std::vector<Target> m_targets;
    std::set<std::wstring> m_used;  // UseKey of every picture something shows
    std::vector<std::pair<Rank, Finding>> m_findings;
};

// Missing and unreadable files both take the caller's rank, so the caller decides whether the
// file's absence stops start-up. Only a successful read fills the store and has its encoding
// checked.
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
    CheckEncoding(ini, bytes);
    return ini;
}

void Checker::CheckEncoding(const IniFile& ini, std::string_view bytes)
{
    const IniStore::Encoding e = ini.store.GetEncoding();
    // A result of 0 means that each line decodes. Otherwise the one finding names the first bad
    // line and the function ends, as the garbled-text test below presumes valid bytes.
    if (const int line = IniStore::FirstInvalidLine(bytes)) {
        using E = IniStore::Encoding;
        const wchar_t* encoding = e == E::Gbk                             ? L"GBK (code page 936)"
                                  : e == E::Utf16LeBom || e == E::Utf16Le ? L"UTF-16LE"
                                  : e == E::Utf16BeBom || e == E::Utf16Be ? L"UTF-16BE"
                                                                          : L"UTF-8";
        Add(WARNING, {ini.name, line},
            std::wstring(L"bytes that are not valid ") + encoding + L" text: they read as '?'");
        return;
    }
    if (e != IniStore::Encoding::Gbk)
        return;
    // Valid UTF-8 beyond ASCII that the store still reads as GBK: saved as
    // UTF-8 without a BOM, its accents or symbols read as other characters.
    const auto high = std::find_if(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
    // Decoding and encoding again returns the same bytes only if they were valid UTF-8. Pure ASCII
    // is left out first, since it reads the same in GBK and UTF-8.
    if (high == bytes.end() || ToUtf8(FromUtf8(bytes)) != bytes)
        return;
    const int line = 1 + static_cast<int>(std::count(bytes.begin(), high, '\n'));
    Add(WARNING, {ini.name, line},
        L"UTF-8 without a byte-order mark, read as GBK: its text beyond ASCII reads garbled; save the file as UTF-8 "
        L"with BOM or as GBK");
}

// Reports names that the readers skip, using the caller's rules for what is known. A repeated name
// is tested before the rules, because only its first occurrence is read and the rules are meant
// for names that could be. Names are folded, so "Count" and "COUNT" are repeats.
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
            // An unread section gets one finding; its keys are passed over, as each would only
            // repeat the reason.
            continue;
        }
        // A new map for each section, so the same key in two sections is no repeat.
        std::map<std::wstring, int> keys;
        for (const auto& k : s.keys) {
            const auto [firstKey, isFirstKey] = keys.emplace(FoldName(k.name), k.line);
            // The first occurrence goes on to the rule even if a later one is reported, so one key
            // can yield both kinds of finding, each on its own line.
            if (!isFirstKey)
                Add(WARNING, {ini.name, k.line, s.name, k.name},
                    L"repeated: only line " + Num(firstKey->second) + L" is read");
            else if (std::wstring why = rules.key(s.name, k.name); !why.empty())
                Add(WARNING, {ini.name, k.line, s.name, k.name}, std::move(why));
        }
    }
}

// Probes a picture, reports a failure at the given rank and returns the probe whatever its status,
// so callers must test Ok before using the size. With failureNamesFile set, the failure text
// already holds the path and it is not added again.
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
        // A format the probe does not support says nothing about the tablet, so this stays a
        // warning even where a failed load would stop start-up.
        Add(WARNING, at,
            L"cannot verify " + SlashPath(relative) + L": " + Widen(probe.reason) + L"; make sure the tablet shows it");
        break;
    }
    return probe;
}

bool Checker::Usable(Target& t)
{
    // Nothing inside an absent folder is probed, which keeps one missing folder from turning into
    // a finding for each picture it should hold. The reported flag lets both CheckDesktop and
    // CheckSharedPictures call this.
    if (t.present)
        return true;
    if (!t.reported) {
        t.reported = true;
        const std::wstring& folder = t.folders.resolution;
        // The last character, the folder's closing separator, is cut so that the finding names the
        // folder itself.
        const Location at{folder.substr(0, folder.size() - 1)};
        if (t.fallback) {
            Add(WARNING, at,
                L"missing: the resolution folder of every screen size that system.ini does not map; on such a "
                L"screen Lumora stops with \"Load background picture failed,please check the background config!\"");
            return false;
        }
        std::wstring why = L"missing: the resolution folder";
        if (!t.screen.empty())
            why += L" of the screen size " + t.screen;
        Add(STOPS, at, why + L", which holds the wallpapers and the title bar, drawer, menu and search bar pictures");
    }
    return false;
}

// Builds the list of resolution folders. A size given in the options yields just that screen's
// folder; otherwise each size mapped in the file adds one, followed by the default folder. Either
// way at least one target results, which CheckDesktop needs to check the icons.
void Checker::ResolveTargets(const IniFile& system)
{
    const auto add = [this](int cx, int cy, const IniStore& ini, bool sized, bool fallback = false) {
        Target t;
        t.fallback = fallback;
        t.folders = ResolveFolders(kProgram, cx, cy, ini);
        // Sizes that share a folder are checked once, under the first size listed. This also drops
        // the default folder when a mapped size already leads to it.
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
        // The outline is held in a variable because the section pointer below refers into it.
        const auto outline = system.store.Outline();
        if (const auto* s = FindSection(outline, RESOLUTION_SECTION)) {
            for (const auto& k : s->keys) {
                int w = 0, h = 0;
                // The last argument of the default folder's call is true only if a size was added
                // before it. With no mapped size, that folder serves every screen and its absence
                // stops start-up; otherwise it is only a warning.
                if (ParseScreenKey(k.name, w, h))
                    add(w, h, system.store, true);
            }
        }
        // Every screen size not named gets the default folder.
        add(0, 0, IniStore(), false, !m_targets.empty());
    }

    // The names are checked even when a size was given in the options, since an ignored key
    // matters for other screens. After a failed read the outline is empty and nothing is reported.
    CheckNames(system, {[](std::wstring_view section) {
                            return SameName(section, RESOLUTION_SECTION) ? std::wstring()
                                                                         : L"unknown section: never read";
                        },
                        [](std::wstring_view, std::wstring_view key) {
                            int w = 0, h = 0;
                            return ParseScreenKey(key, w, h)
                                       ? std::wstring()
                                       : L"never read: a key is a screen size written WIDTH*HEIGHT, as 1024*600";
                        }});
}

// Checks the page count, the start page, the wallpapers of each target and the icons of each page.
// ResolveTargets must have run before. It leaves the first good wallpaper in each target as the
// page size for the later checks.
void Checker::CheckDesktop(const IniFile& ini)
{
    if (!ini.Present())
        return;

    const auto outline = ini.store.Outline();
    int named = 0;  // the last page that names a wallpaper
    // Finds the highest number among the wallpaper keys, gaps included: keys 1, 2 and 5 give 5. A
    // page past it is out of range, while one below it without a name is a gap.
    if (const auto* s = FindSection(outline, BACKGROUND_SECTION))
        for (const auto& k : s->keys)
            named = std::max(named, IndexAfter(k.name, WALLPAPER_KEY_PREFIX));
    const Count pages = ReadCount(ini, BACKGROUND_SECTION, PAGE_COUNT_KEY);
    // A negative count is treated as no pages, so the arithmetic on it below starts from 0.
    const int pageCount = std::max(pages.value, 0);
    // The option makes the reader go on past a number of empty names, so that one run can report
    // several of them.
    const DesktopConfig desktop = ReadDesktopConfig(ini.store, ReadOptions{kPastEmptyNames});
    std::vector<IconList> lists;
    for (size_t p = 0; p < desktop.pages.size(); ++p)
        lists.push_back(
            DescribeList(ini, outline, DesktopListKeys(static_cast<int>(p)), m_folders.desktopPic, L"the page"));

    // One location serves both the count's own findings and the pages that the count promises
    // without a wallpaper key.
    const Location countAt = ini.At(BACKGROUND_SECTION, PAGE_COUNT_KEY);
    if (const std::wstring failure = DesktopConfigFailure(desktop); !failure.empty())
        Add(STOPS, countAt,
            failure + (pages.present ? L" (reads as " + Num(pages.value) + L")" : std::wstring(L" (missing)")));
    else if (!pages.plain)
        Add(WARNING, countAt, L"not a plain number: Lumora reads " + Num(pages.value) + L" pages");
    // Pages are counted from 0: with 3 pages the last is 2, so a start page of 3 is reported.
    // Without pages the test is skipped, as there is no last page to name.
    if (pageCount > 0 && desktop.startPage > pageCount - 1)
        Add(WARNING, ini.At(BACKGROUND_SECTION, START_PAGE_KEY),
            L"start page " + Num(desktop.startPage) + L" is past the last page (" + Num(pageCount - 1) +
                L", counted from 0): the last page shows");

    // With 5 pages this is index 2, the middle one; with 4 pages it is also 2. RowsOnPage takes it
    // because the number of rows can depend on which page is home.
    const int homePage = pageCount / 2;
    for (size_t p = 0; p < lists.size(); ++p) {
        // Set here and not in DescribeList, because only desktop pages have a limit; the shortcut
        // bar's list keeps 0. CheckListKeys reads it, so it must be set before that call.
        lists[p].capacity = RowsOnPage(static_cast<int>(p), homePage) * PAGE_COLUMNS;
        CheckListKeys(ini, lists[p]);
    }

    // The wallpapers of every resolution folder; the icons, the same for all, once.
    for (size_t k = 0; k < m_targets.size(); ++k) {
        Target& t = m_targets[k];
        for (const LoadStep& step : DesktopLoadSteps(desktop, t.folders)) {
            if (step.item == LoadItem::DesktopIcon) {
                // The icon pictures lie outside the resolution folders. Checking them for the
                // first target alone keeps each finding from being repeated for the others.
                if (k == 0)
                    CheckIconStep(step, desktop.pages[step.page], lists[step.page], ini);
                continue;
            }
            const std::wstring key = WallpaperKey(step.page);
            // True for a page below the highest wallpaper key whose name is empty; out-of-range
            // page numbers give false, so callers may ask about the page before the first or after
            // the last.
            const auto unnamed = [&desktop, named](int page) {
                return page >= 0 && page < static_cast<int>(desktop.wallpapers.size()) && page < named &&
                       Unnamed(desktop.wallpapers[static_cast<size_t>(page)]);
            };
            if (Unnamed(desktop.wallpapers[step.page])) {
                // The same in every resolution folder: said once; a run of them too.
                if (k > 0 || unnamed(step.page - 1))
                    continue;
                // Pages count from 0 but their keys from 1. If keys 2 and 3 are missing below a
                // key 4, page 1 reports "nor up to" key 3, and page 2 is skipped above because its
                // predecessor was unnamed too.
                int last = step.page;
                while (unnamed(last + 1))
                    ++last;
                if (step.page + 1 > named)
                    Add(STOPS, countAt,
                        step.failure + L" (out of range: " + Num(pageCount) +
                            L" pages, but wallpapers are named only up to " + WALLPAPER_KEY_PREFIX + Num(named) + L")");
                else
                    Add(STOPS, ini.At(BACKGROUND_SECTION, key),
                        step.failure + L" (no wallpaper named" +
                            (last > step.page ? L" here nor up to " + WallpaperKey(last) : std::wstring()) + L")");
                continue;
            }
            // Asked only after the unnamed pages, so that those are reported even when the folder
            // is missing.
            if (!Usable(t))
                continue;
            // Recorded before probing: a damaged wallpaper is still one in use, and must not be
            // reported as unused as well.
            m_used.insert(UseKey(step.path));
            const PictureProbe probe = CheckPicture(step.path, STOPS, ini.At(BACKGROUND_SECTION, key), step.failure,
                                                    false);
            if (!Ok(probe))
                continue;
            const std::wstring what = SlashPath(step.path) + L" is " + Size(probe);
            // The first good wallpaper is compared with the screen, the later ones with that
            // wallpaper. On a 1024*600 screen, two pictures of 800x480 therefore give one warning,
            // not two.
            if (!Ok(t.wallpaper)) {
                t.wallpaper = probe;
                if (t.width > 0 && (probe.width != t.width || probe.height != t.height))
                    Add(WARNING, ini.At(BACKGROUND_SECTION, key),
                        what + L", but the screen " + t.screen + L" is " + Num(t.width) + L"x" + Num(t.height) +
                            L": the first wallpaper sets the page size");
            } else if (!SameSize(probe, t.wallpaper)) {
                Add(WARNING, ini.At(BACKGROUND_SECTION, key),
                    what + L", but the first wallpaper, which sets the page size, is " + Size(t.wallpaper));
            }
        }
    }

    // The pointers refer into lists, which must not grow or be moved from here on.
    std::map<std::wstring, const IconList*> byName;
    for (const IconList& list : lists)
        byName[FoldName(list.section)] = &list;
    // Sections "DESKTOP_<p>" and keys "BACKGROUND_<p>" of pages that exist.
    const auto pageRule = [pageCount](int page, const wchar_t* unknown) {
        // A name without a usable number gets the caller's text for unknown names. With 3 pages,
        // number 3 passes and number 4 is reported as past the count.
        if (page < 1)
            return std::wstring(unknown);
        return page <= pageCount ? std::wstring() : L"never read: there are " + Num(pageCount) + L" pages";
    };
    CheckNames(ini, {[pageRule](std::wstring_view section) {
                         if (SameName(section, BACKGROUND_SECTION))
                             return std::wstring();
                         return pageRule(IndexAfter(section, DESKTOP_SECTION_PREFIX), L"unknown section: never read");
                     },
                     [pageRule, &byName, reported = std::map<std::wstring, std::set<int>>()](
                         std::wstring_view section, std::wstring_view key) mutable {
                         if (SameName(section, BACKGROUND_SECTION)) {
                             if (SameName(key, PAGE_COUNT_KEY) || SameName(key, START_PAGE_KEY))
                                 return std::wstring();
                             return pageRule(IndexAfter(key, WALLPAPER_KEY_PREFIX), L"unknown key: never read");
                         }
                         // A section that has no list counts 0 icons, so its indexed keys are
                         // reported as never read. The key names of page 0 serve for each section,
                         // as IconKeyRule looks only at the count key and prefix and takes the
                         // count separately. The reported indices are kept for each section apart.
                         const auto list = byName.find(FoldName(section));
                         const int count = list == byName.end() ? 0 : list->second->count.value;
                         return IconKeyRule(key, DesktopListKeys(0), count, reported[FoldName(section)]);
                     }});
}

// Compares a list's count with its keys, for a desktop page and the shortcut bar alike. It only
// warns; an icon without a picture is left to CheckIconStep.
void Checker::CheckListKeys(const IniFile& ini, const IconList& list)
{
    const Location countAt = ini.At(list.section, list.countKey);
    if (!list.count.present) {
        // An empty section without a count is no finding: there is nothing in it that could go
        // unread.
        if (!list.keys.empty())
            Add(WARNING, countAt, L"missing: the icons of this section are never read; " + list.what + L" shows none");
        return;
    }
    if (!list.count.plain)
        Add(WARNING, countAt, L"not a plain number: Lumora reads " + Num(list.count.value) + L" icons");
    // If the page holds 20 icons and the count is 23, indices 20 to 22 are the ones that spill
    // over.
    if (list.capacity > 0 && list.count.value > list.capacity)
        Add(WARNING, countAt,
            Num(list.count.value) + L" icons, but the page holds " + Num(list.capacity) + L": the icons from index " +
                Num(list.capacity) + L" on draw over the next page");
    for (const auto& [index, fields] : list.keys) {
        // The map is ordered, so the first index at or past the count ends the loop; those keys
        // are reported by CheckNames.
        if (index >= list.count.value)
            break;
        // Starts at 1, so a missing field 0 is not reported here. An index with no key at all has
        // no entry in the map and is skipped as well.
        for (int n = 1; n < ICON_FIELD_COUNT; ++n)
            if (!fields.count(n))
                Add(WARNING, ini.At(list.section, list.Key(static_cast<IconField>(n), index)),
                    L"missing: reads as empty");
    }
}

// Checks one icon that start-up would load. A named picture goes to CheckIconPicture; for an
// unnamed one the list's keys decide between three messages: the count runs past the keys, the
// index is a gap, or its keys exist without a picture name.
void Checker::CheckIconStep(const LoadStep& step, const std::vector<IconRecord>& icons, const IconList& list,
                            const IniFile& ini)
{
    const IconRecord& icon = icons[static_cast<size_t>(step.index)];
    if (!Unnamed(icon.imagePath)) {
        CheckIconPicture(icon.imagePath, list, ini.At(list.section, list.ImageKey(step.index)));
        return;
    }
    // Start-up would load the folder itself as a picture.
    const std::wstring failure = IconLoadFailure(list.folder);
    // With keys for indices 0 and 1 and a count of 3, index 2 lies above Highest() and the count
    // is what the finding points at. Indices below that are judged by the branches that follow.
    if (step.index > list.Highest())
        Add(STOPS, ini.At(list.section, list.countKey),
            failure + L" (out of range: " + Num(list.count.value) + L" icons, but " +
                (list.keys.empty() ? std::wstring(L"no icon has keys")
                                   : L"keys go only up to index " + Num(list.Highest())) +
                L")");
    else if (!list.keys.count(step.index)) {
        // A run of missing indices is one finding.
        const auto missing = [&](int i) {
            return i >= 0 && i < static_cast<int>(icons.size()) && Unnamed(icons[static_cast<size_t>(i)].imagePath) &&
                   i <= list.Highest() && !list.keys.count(i);
        };
        // With keys for 0, 1 and 4 and a count of 5, index 2 reports "2 to 3" and index 3 returns
        // here, its predecessor being missing too.
        if (missing(step.index - 1))
            return;
        int last = step.index;
        while (missing(last + 1))
            ++last;
        Add(STOPS, ini.At(list.section, list.ImageKey(step.index)),
            failure + L" (index " +
                (last > step.index ? Num(step.index) + L" to " + Num(last) + L" are" : Num(step.index) + L" is") +
                L" missing between 0 and the count)");
    } else
        Add(STOPS, ini.At(list.section, list.ImageKey(step.index)), failure + L" (no picture named)");
}

// Expects a name that is not empty, as it reads the first character; CheckIconStep sends unnamed
// icons another way. It checks the picture first and then the optional selected one.
void Checker::CheckIconPicture(const std::wstring& value, const IconList& list, const Location& at)
{
    // A subfolder is fine: the writers keep the path as read.
    const std::wstring slashed = SlashPath(value);
    // Normalising first catches a path that climbs out only in the end: "a/../../b.png" becomes
    // "../b.png". This is a warning and the picture is still probed, since the path may well lead
    // to a file.
    if (slashed.front() == L'/' || slashed.find(L':') != std::wstring::npos || NormalPath(slashed).rfind(L"..", 0) == 0)
        Add(WARNING, at, L"\"" + value + L"\" leaves its folder " + SlashPath(list.folder));

    const std::wstring file = list.folder + value;
    m_used.insert(UseKey(file));
    const PictureProbe probe = CheckPicture(file, STOPS, at, IconLoadFailure(file), true);
    const IconMetrics metrics;
    // The size matters only for a picture that loaded; the expected one comes from a default
    // IconMetrics, not from numbers repeated here.
    if (Ok(probe) && (probe.width != metrics.iconWidth || probe.height != metrics.iconHeight))
        Add(WARNING, at,
            SlashPath(file) + L" is " + Size(probe) + L": icons are drawn at " + Num(metrics.iconWidth) + L"x" +
                Num(metrics.iconHeight));

    // The selected picture is optional; one that does not load is ignored.
    const std::wstring selected = SelectedImagePath(file);
    if (!m_files.Exists(selected))
        return;
    // Counts as in use once it exists, even if the checks below find that it does not load. A
    // missing one returned above without a finding.
    m_used.insert(UseKey(selected));
    std::error_code ec;
    // Tested before probing, so that a folder of that name gets its own wording instead of a
    // failure to read a picture.
    if (fs::is_directory(m_files.Find(selected), ec)) {
        Add(WARNING, at, SlashPath(selected) + L" is a folder, not a picture: the icon shows no selected picture");
        return;
    }
    const PictureProbe sel = CheckPicture(
        selected, WARNING, at, SlashPath(selected) + L" cannot be loaded: the icon shows no selected picture", true);
    // Needs both pictures. If the normal one failed, its size is unknown and the failure has been
    // reported already.
    if (Ok(sel) && Ok(probe) && !SameSize(sel, probe))
        Add(WARNING, at,
            SlashPath(selected) + L" is " + Size(sel) + L", but the picture it stands in for is " + Size(probe));
}

// Probes the pictures each resolution folder must hold, stores the three that later checks need,
// and compares sizes. It has to run after CheckDesktop, which supplies the page size; without a
// good wallpaper the comparisons with the page are skipped.
void Checker::CheckSharedPictures(Target& t)
{
    if (!Usable(t))
        return;
    // Indexed by picture id below, so each step must add exactly one probe, failed ones included,
    // and the steps must come in id order.
    std::vector<PictureProbe> probes;
    for (const LoadStep& step : SharedPictureSteps(t.folders)) {
        m_used.insert(UseKey(step.path));
        probes.push_back(CheckPicture(step.path, STOPS, {step.path}, step.failure, true));
    }
    t.titleBar = probes[PICTURE_TITLE_BAR];
    t.shortcutBack = probes[PICTURE_SHORTCUT_BACK];
    t.searchBar = probes[PICTURE_SEARCH_BAR];
    const auto file = [&t](int k) { return t.folders.resolution + SHARED_PICTURES[k].file; };

    const PictureProbe& page = t.wallpaper;
    if (Ok(page) && Ok(t.titleBar) && t.titleBar.width != page.width)
        Add(WARNING, {file(PICTURE_TITLE_BAR)},
            L"is " + Size(t.titleBar) + L", but pages are " + Num(page.width) + L" wide");
    if (Ok(page) && Ok(t.shortcutBack) && t.shortcutBack.height != page.height)
        Add(WARNING, {file(PICTURE_SHORTCUT_BACK)},
            L"is " + Size(t.shortcutBack) + L", but the screen is " + Num(page.height) + L" high");
    // Reports on the first picture and names the second as the reference. A picture that did not
    // load has been reported by its own step, so the pair is passed over.
    const auto sameSize = [&](int picture, int other) {
        if (Ok(probes[picture]) && Ok(probes[other]) && !SameSize(probes[picture], probes[other]))
            Add(WARNING, {file(picture)},
                L"is " + Size(probes[picture]) + L", but " + SHARED_PICTURES[other].file + L" is " +
                    Size(probes[other]));
    };
    // A resting picture takes its pressed one's place; the menu's two entries share one window.
    for (const SharedPictureFile& picture : SHARED_PICTURES)
        if (picture.pressed != SHARED_PICTURE_COUNT)
            sameSize(picture.id, picture.pressed);
    sameSize(PICTURE_DELETE_SHORTCUT_ON, PICTURE_ADD_SHORTCUT_ON);

    // The home screen starts without a status or battery picture and shows nothing in its place.
    std::vector<std::wstring> quiet;
    for (const TitleIconFiles& icon : kTitleIconFiles) {
        quiet.push_back(icon.enabled);
        // An icon may use one file for both states; listing it twice would report a failure twice.
        if (!SameName(icon.disabled, icon.enabled))
            quiet.push_back(icon.disabled);
    }
    quiet.insert(quiet.end(), kBatteryPictureFiles.begin(), kBatteryPictureFiles.end());
    for (const std::wstring& name : quiet) {
        const std::wstring path = t.folders.resolution + name;
        // Marked as used before the check, so a damaged status picture gets the load warning
        // alone.
        m_used.insert(UseKey(path));
        CheckPicture(path, WARNING, {path}, L"cannot be loaded: nothing shows in its place", true);
    }
}

// Checks the search bar's INI file in one resolution folder and whether its rectangles fit the
// screen. It runs after CheckSharedPictures, which has reported a missing folder and stored the
// size of the search bar picture.
void Checker::CheckSearch(Target& t)
{
    if (!t.present)
        return;
    const IniFile ini = OpenIni(t.folders.resolution + SEARCH_INI, WARNING,
                                L"missing: the search box has no size and the search bar is drawn at the home page's "
                                L"top-left corner");
    if (!ini.Present())
        return;
    // Missing keys are reported first; they still read as 0, so the geometry checks below may add
    // a finding about the resulting rectangle.
    for (const wchar_t* key : SEARCH_KEYS)
        if (ini.store.LineOf(SEARCH_SECTION, key) == 0)
            Add(WARNING, ini.At(SEARCH_SECTION, key), L"missing: reads as 0");
    CheckNames(ini, {[](std::wstring_view section) {
                         return SameName(section, SEARCH_SECTION) ? std::wstring() : L"unknown section: never read";
                     },
                     [](std::wstring_view, std::wstring_view key) {
                         for (const wchar_t* known : SEARCH_KEYS)
                             if (SameName(key, known))
                                 return std::wstring();
                         return std::wstring(L"unknown key: never read");
                     }});

    // The box in screen coordinates, the picture's x from the home page's
    // left edge: the same thing while the home page shows.
    if (!Ok(t.wallpaper))
        return;
    const SearchConfig search = ReadSearchConfig(ini.store);
    // The first wallpaper's size stands for the screen, also for the default folder, where no
    // screen size is known.
    const Rect screen{0, 0, t.wallpaper.width, t.wallpaper.height};
    const auto inside = [](const Rect& r, const Rect& outer) {
        // Shared edges count as inside: a right edge of 1024 fits a screen 1024 wide.
        return r.left >= outer.left && r.top >= outer.top && r.right <= outer.right && r.bottom <= outer.bottom;
    };
    const auto rect = [](const Rect& r) {
        return L"(" + Num(r.left) + L", " + Num(r.top) + L", " + Num(r.right) + L", " + Num(r.bottom) + L")";
    };
    const std::wstring onScreen = L" does not lie on the " + Num(screen.right) + L"x" + Num(screen.bottom) + L" screen";
    // An empty box could still pass the test for lying on the screen, so it is caught before that.
    if (search.edit.right <= search.edit.left || search.edit.bottom <= search.edit.top)
        Add(WARNING, ini.At(SEARCH_SECTION, SEARCH_KEYS[0]),
            L"the search box " + rect(search.edit) + L" is empty: nothing can be typed");
    else if (!inside(search.edit, screen))
        Add(WARNING, ini.At(SEARCH_SECTION, SEARCH_KEYS[0]), L"the search box " + rect(search.edit) + onScreen);
    // Painting puts the picture at the rectangle's left and top at its own size.
    Rect drawn = search.picture;
    // A bar whose left is 100 and whose picture is 400 wide is judged up to 500, whatever right
    // edge the file gives. If the picture did not load, the file's rectangle is used as it is.
    if (Ok(t.searchBar)) {
        drawn.right = drawn.left + t.searchBar.width;
        drawn.bottom = drawn.top + t.searchBar.height;
    }
    // A bar off the screen is reported alone; whether the box lies inside it is asked only once
    // the bar itself fits.
    if (!inside(drawn, screen))
        Add(WARNING, ini.At(SEARCH_SECTION, SEARCH_KEYS[4]), L"the search bar " + rect(drawn) + onScreen);
    else if (!inside(search.edit, drawn))
        Add(WARNING, ini.At(SEARCH_SECTION, SEARCH_KEYS[0]),
            L"the search box " + rect(search.edit) + L" is not inside the search bar " + rect(drawn));
}

// Checks the shortcut bar's list and pictures once, then its layout against each target's
// pictures. It needs the wallpaper, title bar and drawer probes of the targets, so it runs after
// the loop over them in Run.
void Checker::CheckDock(const IniFile& ini)
{
    if (!ini.Present())
        return;
    const IconList list = DescribeList(ini, ini.store.Outline(), DockListKeys(), m_folders.pic, L"the bar");
    CheckListKeys(ini, list);

    // Read with the same option as the desktop, so several unnamed icons can be reported in one
    // run.
    const std::vector<IconRecord> dock = ReadDockConfig(ini.store, nullptr, ReadOptions{kPastEmptyNames});
    for (const LoadStep& step : DockLoadSteps(dock, m_folders))
        CheckIconStep(step, dock, list, ini);

    // The bar scrolls its panel (the drawer picture less the title bar) over
    // rows laid out for the screen below the title bar. A panel taller than
    // that screen, or narrower than six icons, leaves icons no drag brings into view.
    const int icons = static_cast<int>(dock.size());
    for (const Target& t : m_targets) {
        // The layout needs all three sizes. Where one is unknown its failure has been reported,
        // and a guess would only add misleading findings.
        if (!t.present || icons == 0 || !Ok(t.wallpaper) || !Ok(t.titleBar) || !Ok(t.shortcutBack))
            continue;
        const int column = t.wallpaper.height - t.titleBar.height;
        const int visible = t.shortcutBack.height - t.titleBar.height;
        const DockLayout layout = LayoutDockIcons(icons, t.shortcutBack.width, column);
        // With a 600 high screen, a 30 high title bar and a 700 high drawer picture, column is 570
        // and visible 670. Content 800 high then scrolls by 130 at most, and only 570 shows, so an
        // icon ending below 700 stays out of reach.
        const int maxScroll = std::max(layout.contentHeight - visible, 0);
        const int shown = std::min(visible, column);
        for (int i = 0; i < icons; ++i) {
            const Rect& hit = layout.icons[static_cast<size_t>(i)].hit;
            if (hit.bottom <= maxScroll + shown && hit.left >= 0 && hit.right <= t.shortcutBack.width)
                continue;
            Add(WARNING, ini.At(list.section, list.countKey),
                L"icon " + Num(i) + L" lies beyond the bar's scroll range: with " +
                    SlashPath(t.folders.resolution + SHARED_PICTURES[PICTURE_SHORTCUT_BACK].file) + L" at " +
                    Size(t.shortcutBack) + L" no drag brings it into view");
            // One finding for each target, naming the first icon out of reach, is enough: the
            // cause is the picture's size, not the icon.
            break;
        }
    }

    CheckNames(ini, {[](std::wstring_view section) {
                         return SameName(section, DOCK_SECTION) ? std::wstring() : L"unknown section: never read";
                     },
                     [&list, reported = std::set<int>()](std::wstring_view, std::wstring_view key) mutable {
                         return IconKeyRule(key, list, list.count.value, reported);
                     }});
}

void Checker::CheckDriver()
{
    // Only an installation that holds the program shows where its driver must be.
    if (!m_files.Exists(kProgram) || m_files.Exists(kDriver))
        return;
    // Ranked as a stop, though the message allows for a driver in the system folder, which lies
    // outside the installation and cannot be looked up here.
    Add(STOPS, {kDriver},
        L"Failed to Load Hardware Driver! (missing beside Lumora.exe, unless the tablet's system folder holds it)");
}

// Must be the last check, since each of the others may still add to m_used. Running it earlier
// would report pictures as unused that a later step shows.
void Checker::CheckUnused()
{
    // The two common picture folders and the resolution folders that exist. Files in subfolders of
    // these are not looked at, as FilesIn lists one level only.
    std::vector<std::wstring> folders = {m_folders.desktopPic, m_folders.pic};
    for (const Target& t : m_targets)
        if (t.present)
            folders.push_back(t.folders.resolution);
    for (const std::wstring& folder : folders) {
        std::vector<std::wstring> names = m_files.FilesIn(folder);
        // A directory is listed in no fixed order; sorting makes the report the same from run to
        // run.
        std::sort(names.begin(), names.end());
        for (const std::wstring& name : names)
            if (IsPictureName(name) && !m_used.count(UseKey(folder + name)))
                Add(WARNING, {folder + name}, L"unused picture: nothing in the installation shows it");
    }
}

std::vector<Finding> Checker::Run()
{
    // Files and pictures in the order the home screen reads them.
    CheckDriver();
    const IniFile system = OpenIni(
        SYSTEM_INI, WARNING,
        std::wstring(L"missing: every screen size uses the resolution folder ") + DEFAULT_RESOLUTION_FOLDER);
    ResolveTargets(system);
    // The message is the one an empty configuration yields, so it matches what a missing file
    // leads to at start-up.
    const IniFile desktop = OpenIni(ICON_CONFIG_INI, STOPS, DesktopConfigFailure(DesktopConfig{}) + L" (missing)");
    CheckDesktop(desktop);
    // For each target the shared pictures come before the search bar, whose drawn size they
    // supply, and the loop ends before CheckDock, which uses the probes of the targets.
    for (Target& t : m_targets) {
        CheckSharedPictures(t);
        CheckSearch(t);
    }
    const IniFile dock = OpenIni(SHOTCUT_CONFIG_INI, WARNING, L"missing: the shortcut bar is empty");
    CheckDock(dock);
    CheckUnused();

    // The sort must be stable: STOPS is the lower rank and moves to the front, while within each
    // rank the order of the checks, and so of start-up, is kept.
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
    // Opening the folder tells whether it can be listed at all, which is_directory alone does not.
    // The iterator itself is not used further.
    fs::directory_iterator probe(root, ec);
    // The first test must come before is_directory, which overwrites the error code. The result
    // returned here keeps its default state, without findings.
    if (ec || !fs::is_directory(root, ec))
        return result;
    result.readable = true;
    result.findings = Checker(root, options).Run();
    return result;
}

int ExitStatusFor(const CheckResult& result)
{
    // 2 sets an unreadable folder apart from the 0 and 1 that the findings of a completed check
    // give.
    return result.readable ? ExitStatusFor(result.findings) : 2;
}

}  // namespace lumora
