#pragma once
// The desktop view and the shortcut bar on the test screen behind one face,
// so that one table of cases runs both where they behave alike: the icons
// they show, selection, menu target and carry, where an icon is on the
// window, the file each one writes, and input through the harness with the
// views' own clock.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/lumora_view_win.h"
#include "desktop_screen.h"
#include "home/config.h"
#include "home/icon_carry.h"
#include "home/load_order.h"
#include "input_harness.h"
#include "shortcut/add_shortcut_menu_win.h"
#include "shortcut/icon_picture_win.h"
#include "shortcut/shotcut_view_win.h"
#include "shortcut_fixture.h"
#include "win_test_util.h"

namespace lumora::test {

// One icon of a view's list, for either file.
struct IconSpec {
    std::wstring image = L"icon.png";
    std::wstring caption;
    std::wstring exe;
    bool readOnly = false;
};

// "App<first>" ... with "C:\apps\app<n>.exe", all showing icon.png.
inline std::vector<IconSpec> Apps(int count, int first = 0)
{
    std::vector<IconSpec> icons;
    for (int n = first; n < first + count; ++n)
        icons.push_back(
            IconSpec{L"icon.png", L"App" + std::to_wstring(n), L"C:\\apps\\app" + std::to_wstring(n) + L".exe"});
    return icons;
}

// "open|<exe>||1": what the recording shell keeps of an icon's launch.
inline std::wstring OpenOf(const IconItem& icon)
{
    return L"open|" + icon.GetExePath() + L"|" + icon.GetParams() + L"|" + std::to_wstring(SW_SHOWNORMAL);
}

// Every file the desktop's next start loads is there: a start-up that would
// end over a missing picture fails here instead of ending the test program.
inline void ExpectDesktopStartable(const DesktopFixture& fixture)
{
    const DesktopConfig config = ReadDesktopConfig(fixture.Path() + L"IconConfig.ini");
    for (const LoadStep& step : DesktopLoadSteps(config, fixture.GetFolders()))
        EXPECT_TRUE(FileExists(step.path)) << step.failure;
}

class IconViewRig {
public:
    virtual ~IconViewRig() = default;

    // To the view, timed by the views' clock.
    InputHarness input;

    virtual HWND Hwnd() const = 0;
    virtual RecordingShell& Shell() = 0;
    const std::vector<std::wstring>& Opened() { return Shell().opened; }
    // Its parent, which counts the context menus passed up to it.
    virtual StandInParent& Parent() = 0;

    // The icons it shows now: the page shown, or the bar's list.
    virtual const std::vector<std::unique_ptr<IconItem>>& Icons() const = 0;
    IconItem* Icon(size_t i) const { return Icons().at(i).get(); }
    std::vector<std::wstring> Captions() const
    {
        std::vector<std::wstring> captions;
        for (const auto& icon : Icons())
            captions.push_back(icon->GetCaption());
        return captions;
    }
    virtual IconItem* Selected() const = 0;
    virtual IconItem* MenuTarget() const = 0;
    virtual IconItem* Lifted() const = 0;
    virtual bool IsCarrying() const = 0;
    // A drag of the pages or of the list runs.
    virtual bool Dragging() const = 0;
    // How far the content is scrolled, along the view's own axis.
    virtual int Offset() const = 0;
    // Until a scroll that goes on by itself (the pages' snap) has come to rest.
    virtual bool WaitSettled() = 0;

    // Where a point of the content is on the window.
    virtual POINT OnWindow(Point content) const = 0;
    // The middle of an icon's picture, of its caption, and a point just
    // below it that is on no icon.
    POINT At(const IconItem& icon) const { return Middle(icon.GetImageRect()); }
    POINT OnCaption(const IconItem& icon) const { return Middle(icon.GetCaptionRect()); }
    POINT Below(const IconItem& icon) const
    {
        const Rect r = icon.GetRect();
        return OnWindow({(r.left + r.right) / 2, r.bottom + 5});
    }
    // A point on no icon, where a press starts a drag.
    virtual POINT Empty() const = 0;
    // What shows around the icons where nothing else does.
    virtual uint32_t Background() const = 0;
    uint32_t PixelAt(POINT pt) const { return CaptureClient(Hwnd()).At(pt.x, pt.y); }

    // The file the view keeps its icons in, and their section and keys there.
    virtual std::wstring IniPath() const = 0;
    virtual std::string Section() const = 0;
    virtual std::wstring KeyPrefix() const = 0;
    std::vector<std::string> SectionLines() const { return test::SectionLines(IniPath(), Section()); }
    // Key `name` of index `i`, such as "TEXT" 2, and the count.
    std::wstring Value(const std::wstring& name, int i) const
    {
        return IniStore(IniPath()).GetString(Wide(Section()), KeyPrefix() + name + L"_" + std::to_wstring(i));
    }
    int Count() const
    {
        const std::wstring prefix = KeyPrefix();
        return IniStore(IniPath()).GetInt(Wide(Section()), prefix.substr(0, prefix.size() - 1) + L"TOTALNUMBER");
    }
    // The folder its icons' pictures are named from.
    virtual std::wstring PictureFolder() const = 0;
    // The icons shown as the next start reads them from the file.
    virtual std::vector<IconRecord> FileRecords() const = 0;
    // That the next start finds every picture it loads.
    virtual void ExpectStartable() const = 0;
    // The next start shows what the view shows: the count is the records'
    // and the records are the icons'.
    void ExpectMatchesFile() const
    {
        ExpectStartable();
        const std::vector<IconRecord> records = FileRecords();
        EXPECT_EQ(Count(), static_cast<int>(records.size()));
        EXPECT_EQ(RecordsOf(Icons(), PictureFolder()), records);
    }

    // The add/delete menu's two requests; a delete after the right press on icon `i`.
    void Add(const std::wstring& program)
    {
        SendMessageW(Hwnd(), WM_ADD_SHORTCUT, 0, reinterpret_cast<LPARAM>(program.c_str()));
    }
    void Delete(size_t i)
    {
        IconItem* icon = Icon(i);
        input.RightPress(At(*icon));
        ASSERT_EQ(MenuTarget(), icon);
        SendMessageW(Hwnd(), WM_DELETE_SHORTCUT, 0, 0);
    }
    // A press held still on icon `i` past the lift time of the views' clock;
    // true once the icon is lifted. The real cursor goes there too: moves
    // the system makes up from it must not look like a slide.
    bool Lift(size_t i)
    {
        const POINT pt = At(*Icon(i));
        input.PlaceCursor(pt);
        input.Press(pt);
        input.Elapse(LIFT_HOLD_MS);
        return PumpUntil([this] { return IsCarrying(); }, 5000);
    }

protected:
    POINT Middle(const Rect& r) const { return OnWindow({(r.left + r.right) / 2, (r.top + r.bottom) / 2}); }
    static std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }
};

// The desktop view, filling the screen; its icons are those of the page shown.
class DesktopRig : public IconViewRig {
public:
    // `icons` on the home page, page 1 of three, with five more on page 2.
    static void Place(ShortcutInstall& install, const std::vector<IconSpec>& icons)
    {
        DesktopFixture& f = install.desktop;
        f.pages = 3;
        f.logon = 1;
        f.icons = {{}, {}, {}};
        for (const IconSpec& s : icons)
            f.icons[1].push_back(FixtureIcon{s.image, s.caption, s.exe, L"", s.readOnly});
        for (const IconSpec& s : Apps(5, 20))
            f.icons[2].push_back(FixtureIcon{s.image, s.caption, s.exe});
    }

    explicit DesktopRig(const DesktopFixture& fixture, IShellLauncher* shell = nullptr)
        : m_fixture(fixture), m_screen(fixture, shell), m_view(&m_screen.View())
    {
        View().CompleteStartup();
        m_screen.Settle();
        input = InputHarness(Hwnd(), &m_screen.Ticks());
    }

    CLumoraView& View() const { return *m_view; }
    ViewOnScreen& Screen() { return m_screen; }
    IconItem* IconOf(int page, size_t k) { return View().GetPages().at(page).at(k).get(); }
    int PageShown() const { return View().GetScrollPos() / View().GetPageWidth(); }

    HWND Hwnd() const override { return View().GetSafeHwnd(); }
    RecordingShell& Shell() override { return m_screen.Shell(); }
    StandInParent& Parent() override { return HostWindow(View().FirstWallpaperSize()); }
    const std::vector<std::unique_ptr<IconItem>>& Icons() const override
    {
        static const std::vector<std::unique_ptr<IconItem>> none;
        const IconPages& pages = View().GetPages();
        const auto it = pages.find(PageShown());
        return it == pages.end() ? none : it->second;
    }
    IconItem* Selected() const override { return View().GetSelected(); }
    IconItem* MenuTarget() const override { return View().GetMenuTarget(); }
    IconItem* Lifted() const override { return View().GetLifted(); }
    bool IsCarrying() const override { return View().IsCarrying(); }
    bool Dragging() const override { return View().IsPageDragging(); }
    int Offset() const override { return View().GetScrollPos(); }
    bool WaitSettled() override
    {
        return PumpUntil([this] { return View().IsPageIdle(); }, 5000);
    }
    POINT OnWindow(Point content) const override { return POINT{content.x - View().GetScrollPos(), content.y}; }
    // Right of every column of the pages up to twelve icons.
    POINT Empty() const override { return POINT{950, 450}; }
    uint32_t Background() const override { return look::Wallpaper(PageShown()) & 0xFFFFFF; }

    std::wstring IniPath() const override { return m_fixture.Path() + L"IconConfig.ini"; }
    std::string Section() const override { return "DESKTOP_" + std::to_string(PageShown() + 1); }
    std::wstring KeyPrefix() const override { return L"DESKTOP_ICON_"; }
    std::wstring PictureFolder() const override { return m_fixture.GetFolders().desktopPic; }
    std::vector<IconRecord> FileRecords() const override
    {
        const DesktopConfig config = ReadDesktopConfig(IniPath());
        const size_t page = static_cast<size_t>(PageShown());
        return page < config.pages.size() ? config.pages[page] : std::vector<IconRecord>{};
    }
    void ExpectStartable() const override { ExpectDesktopStartable(m_fixture); }

private:
    const DesktopFixture& m_fixture;
    ViewOnScreen m_screen;
    CLumoraView* m_view;
};

// The fixture's screen: 600 high with a 30-pixel title bar, so the bar shows 570.
constexpr int BAR_VISIBLE = 570;

// The shortcut bar in a window of its own, as wide as its background.
class BarRig : public IconViewRig {
public:
    static void Place(ShortcutInstall& install, const std::vector<IconSpec>& icons)
    {
        install.dock.clear();
        for (const IconSpec& s : icons)
            install.dock.push_back(DockIcon{s.image, s.caption, s.exe, s.readOnly ? 1 : 0});
    }

    explicit BarRig(const ShortcutInstall& install) : m_install(install), m_env(install)
    {
        EXPECT_TRUE(m_host.Create(RECT{0, 0, BAR_WIDTH, BAR_VISIBLE}));
        m_host.ShowWindow(SW_SHOWNOACTIVATE);
        m_bar = std::make_unique<CShotCutView>(m_env.context);
        EXPECT_TRUE(m_bar->Create(m_host.GetSafeHwnd(), RECT{0, 0, 994, BAR_VISIBLE}));
        m_bar->OnInitialUpdate();
        UpdateWindow(m_bar->GetSafeHwnd());
        input = InputHarness(Hwnd(), &m_env.ticks);
    }
    ~BarRig() override
    {
        m_bar.reset();
        m_host.DestroyWindow();
    }

    CShotCutView& View() { return *m_bar; }
    const CShotCutView& View() const { return *m_bar; }
    HWND Menu() const { return m_bar->GetMenu()->GetSafeHwnd(); }

    HWND Hwnd() const override { return m_bar->GetSafeHwnd(); }
    RecordingShell& Shell() override { return m_env.shell; }
    StandInParent& Parent() override { return m_host; }
    const std::vector<std::unique_ptr<IconItem>>& Icons() const override { return m_bar->GetIcons(); }
    IconItem* Selected() const override { return m_bar->GetSelected(); }
    IconItem* MenuTarget() const override { return m_bar->GetMenuTarget(); }
    IconItem* Lifted() const override { return m_bar->GetLifted(); }
    bool IsCarrying() const override { return m_bar->IsCarrying(); }
    // The bar holds the pointer capture while its list is dragged.
    bool Dragging() const override { return GetCapture() == Hwnd() && !IsCarrying(); }
    int Offset() const override { return m_bar->GetScrollY(); }
    bool WaitSettled() override { return true; }
    POINT OnWindow(Point content) const override { return POINT{content.x, content.y - m_bar->GetScrollY()}; }
    // Left of the first column.
    POINT Empty() const override { return POINT{5, 300}; }
    uint32_t Background() const override { return 0x5A5A5A; }

    std::wstring IniPath() const override { return m_install.Program() + L"ShotCutConfig.ini"; }
    std::string Section() const override { return "SHOTCUT"; }
    std::wstring KeyPrefix() const override { return L"SHOTCUT_ICON_"; }
    std::wstring PictureFolder() const override { return m_install.GetFolders().pic; }
    std::vector<IconRecord> FileRecords() const override { return ReadDockConfig(m_install.Dock()); }
    void ExpectStartable() const override
    {
        for (const IconRecord& r : FileRecords())
            EXPECT_TRUE(FileExists(PictureFolder() + r.imagePath)) << r.imagePath;
    }

private:
    const ShortcutInstall& m_install;
    Environment m_env;
    StandInParent m_host;
    std::unique_ptr<CShotCutView> m_bar;
};

}  // namespace lumora::test
