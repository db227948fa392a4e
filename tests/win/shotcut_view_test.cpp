// The shortcut bar in a real window: layout, drag scrolling and its pixels,
// taps, the right-press menu, the arrow keys, and adding and deleting icons
// with the file and pictures they leave behind.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "home/config.h"
#include "home/icon_item_win.h"
#include "home/shared_pictures_win.h"
#include "shortcut/add_shortcut_menu_win.h"
#include "shortcut/icon_picture_win.h"
#include "shortcut/shotcut_view_win.h"
#include "shortcut_fixture.h"

namespace lumora {
namespace {

using test::DockIcon;
using test::Pt;
using test::ShortcutInstall;
namespace look = test::look;

// The fixture's screen: 600 high with a 30-pixel title bar, a 480 x 600 bar
// background: a visible height of 570, a row gap of (570 - 308) / 4 = 65, a
// gap of 17 between columns.
constexpr int VISIBLE = 570;
constexpr int ROW = 77 + 65;
constexpr int GAP = 17;
Point IconAt(int i)
{
    return {GAP + (i % 6) * (60 + GAP), ROW * (i / 6) + 32};
}

class CHost : public CWnd {};
const wchar_t HOST_CLASS[] = L"LumoraDockTestHost";

class Bar {
public:
    explicit Bar(ShortcutInstall& install) : m_env(install)
    {
        EXPECT_TRUE(CWnd::RegisterWindowClass(HOST_CLASS));
        EXPECT_TRUE(m_host.CreateEx(WS_EX_TOOLWINDOW, HOST_CLASS, L"", WS_POPUP | WS_CLIPCHILDREN,
                                    RECT{0, 0, test::BAR_WIDTH, VISIBLE}, nullptr));
        m_host.ShowWindow(SW_SHOWNOACTIVATE);
        m_bar = std::make_unique<CShotCutView>(m_env.context);
        EXPECT_TRUE(m_bar->Create(m_host.GetSafeHwnd(), RECT{0, 0, 994, VISIBLE}));
        m_bar->OnInitialUpdate();
        UpdateWindow(m_bar->GetSafeHwnd());
    }
    ~Bar()
    {
        m_bar.reset();
        m_host.DestroyWindow();
    }

    CShotCutView& View() { return *m_bar; }
    HWND Hwnd() { return m_bar->GetSafeHwnd(); }
    test::RecordingShell& Shell() { return m_env.shell; }
    void Send(UINT msg, int x, int y) { SendMessageW(Hwnd(), msg, 0, Pt(x, y)); }
    void Key(WPARAM key)
    {
        MSG msg{Hwnd(), WM_KEYDOWN, key, 0, 0, {}};
        EXPECT_FALSE(m_bar->PreTranslateMessage(msg));  // every key goes on
    }
    IconItem* Icon(int i) { return m_bar->GetIcons()[static_cast<size_t>(i)].get(); }
    HWND Menu() { return m_bar->GetMenu()->GetSafeHwnd(); }

private:
    test::Environment m_env;
    CHost m_host;
    std::unique_ptr<CShotCutView> m_bar;
};

void WithIcons(ShortcutInstall& install, int n)
{
    for (int i = 0; i < n; ++i)
        install.dock.push_back(
            DockIcon{L"icon.png", L"Tool" + std::to_wstring(i), L"C:\\tools\\t" + std::to_wstring(i) + L".exe"});
    EXPECT_TRUE(install.Write());
}

TEST(ShotCutView, LaysOutScrollsByDragAndPaintsTheLayers)
{
    ShortcutInstall install;
    WithIcons(install, 25);
    Bar bar(install);
    EXPECT_EQ(bar.View().GetContentHeight(), ROW * 5);
    EXPECT_EQ(bar.View().GetVisibleSize().cy, VISIBLE);
    const Point p0 = IconAt(0), p7 = IconAt(7);
    EXPECT_EQ(bar.Icon(7)->GetImageRect(), (Rect{p7.x, p7.y, p7.x + 60, p7.y + 60}));

    constexpr uint32_t BACK = 0x5A5A5A, ICON = 0x0000FF;
    test::Screenshot shot = test::CaptureClient(bar.Hwnd());
    EXPECT_EQ(shot.At(p0.x + 40, p0.y + 40), ICON);
    EXPECT_EQ(shot.At(p0.x + 25, p0.y + 25), BACK);  // the key colour inside the picture
    EXPECT_EQ(shot.At(p0.x + 2, p0.y + 2), BACK);    // its transparent corner
    EXPECT_EQ(shot.At(5, 300), BACK);

    // Drag up 100 from empty space; 50 more would pass 710 - 570 = 140 and is
    // dropped; the next step is measured from the last one taken.
    bar.Send(WM_LBUTTONDOWN, 5, 300);
    bar.Send(WM_MOUSEMOVE, 5, 200);
    EXPECT_EQ(bar.View().GetScrollY(), 100);
    bar.Send(WM_MOUSEMOVE, 5, 150);
    EXPECT_EQ(bar.View().GetScrollY(), 100);
    bar.Send(WM_MOUSEMOVE, 5, 160);
    EXPECT_EQ(bar.View().GetScrollY(), 140);
    bar.Send(WM_LBUTTONUP, 5, 160);
    EXPECT_NE(GetCapture(), bar.Hwnd());
    EXPECT_TRUE(bar.Shell().opened.empty());  // a drag never launches

    shot = test::CaptureClient(bar.Hwnd());
    const Point p6 = IconAt(6);
    EXPECT_EQ(shot.At(p6.x + 40, p6.y + 40 - 140), ICON);
    EXPECT_EQ(shot.At(p6.x + 25, p6.y + 25 - 140), BACK);
    // The list stays where it was dropped.
    bar.Send(WM_MOUSEMOVE, 5, 400);
    EXPECT_EQ(bar.View().GetScrollY(), 140);
}

TEST(ShotCutView, LosingTheCaptureMidScrollEndsTheDrag)
{
    ShortcutInstall install;
    WithIcons(install, 25);
    Bar bar(install);
    const struct {
        const char* how;
        void (*lose)(Bar&, test::CaptureThief&);
    } ways[] = {
        {"another window takes the capture", [](Bar&, test::CaptureThief& thief) { thief.Steal(); }},
        {"the system cancels the mode",
         [](Bar& b, test::CaptureThief&) { SendMessageW(b.Hwnd(), WM_CANCELMODE, 0, 0); }},
    };
    for (const auto& way : ways) {
        test::CaptureThief thief;
        bar.Send(WM_LBUTTONDOWN, 5, 300);
        bar.Send(WM_MOUSEMOVE, 5, 250);
        const int y = bar.View().GetScrollY();
        way.lose(bar, thief);
        EXPECT_TRUE(test::CursorIsFree()) << way.how;
        EXPECT_NE(GetCapture(), bar.Hwnd()) << way.how;
        bar.Send(WM_MOUSEMOVE, 5, 200);
        EXPECT_EQ(bar.View().GetScrollY(), y) << way.how << ": the offset stays where the drag left it";
        // The next press on an icon is a tap.
        const Point p = IconAt(7);
        bar.Send(WM_LBUTTONDOWN, p.x + 5, p.y + 5 - y);
        bar.Send(WM_LBUTTONUP, p.x + 5, p.y + 5 - y);
        ASSERT_FALSE(bar.Shell().opened.empty()) << way.how;
        EXPECT_EQ(bar.Shell().opened.back(), L"open|C:\\tools\\t7.exe||1") << way.how;
    }
}

TEST(ShotCutView, FourRowsNeverScroll)
{
    ShortcutInstall install;
    WithIcons(install, 24);
    Bar bar(install);
    EXPECT_EQ(bar.View().GetContentHeight(), VISIBLE);
    bar.Send(WM_LBUTTONDOWN, 5, 300);
    bar.Send(WM_MOUSEMOVE, 5, 200);
    bar.Send(WM_LBUTTONUP, 5, 200);
    EXPECT_EQ(bar.View().GetScrollY(), 0);
}

TEST(ShotCutView, TapLaunchesAndEnterLaunchesTheSelection)
{
    ShortcutInstall install;
    WithIcons(install, 8);
    Bar bar(install);
    const Point p1 = IconAt(1), p2 = IconAt(2);
    bar.Send(WM_LBUTTONDOWN, p1.x + 5, p1.y + 5);
    EXPECT_TRUE(bar.Icon(1)->IsSelected());
    bar.Send(WM_LBUTTONUP, p1.x + 30, p1.y + 70);  // on the caption: still the icon
    EXPECT_EQ(bar.Shell().opened, (std::vector<std::wstring>{L"open|C:\\tools\\t1.exe||1"}));
    EXPECT_FALSE(bar.Icon(1)->IsSelected());
    EXPECT_EQ(bar.View().GetSelected(), bar.Icon(1));

    // Off the icon before the release: no launch, but Enter starts it.
    bar.Send(WM_LBUTTONDOWN, p2.x + 5, p2.y + 5);
    bar.Send(WM_LBUTTONUP, p2.x + 5, p2.y + 90);
    EXPECT_EQ(bar.Shell().opened.size(), 1u);
    bar.Key(VK_RETURN);
    EXPECT_EQ(bar.Shell().opened.back(), L"open|C:\\tools\\t2.exe||1");
    // A double tap starts the program once: on the first release, or on the
    // second press when the first release missed the icon. `upOff` is how far
    // below the press the first release lands; 0 for no closing release.
    auto doubleTap = [&bar](Point p, int upOff, bool closingRelease) {
        bar.Send(WM_LBUTTONDOWN, p.x + 5, p.y + 5);
        bar.Send(WM_LBUTTONUP, p.x + 5, p.y + 5 + upOff);
        bar.Send(WM_LBUTTONDBLCLK, p.x + 5, p.y + 5);
        if (closingRelease)
            bar.Send(WM_LBUTTONUP, p.x + 5, p.y + 5);
    };
    doubleTap(p1, 0, true);
    EXPECT_EQ(bar.Shell().opened.size(), 3u);
    doubleTap(p2, 85, true);
    EXPECT_EQ(bar.Shell().opened,
              (std::vector<std::wstring>{L"open|C:\\tools\\t1.exe||1", L"open|C:\\tools\\t2.exe||1",
                                         L"open|C:\\tools\\t1.exe||1", L"open|C:\\tools\\t2.exe||1"}));
    // The closing release went elsewhere: the next tap launches all the same.
    doubleTap(p1, 0, false);
    EXPECT_EQ(bar.Shell().opened.size(), 5u);
    bar.Send(WM_LBUTTONDOWN, p1.x + 5, p1.y + 5);
    bar.Send(WM_LBUTTONUP, p1.x + 5, p1.y + 5);
    EXPECT_EQ(bar.Shell().opened.size(), 6u);
    // A press on empty space keeps the selection.
    bar.Send(WM_LBUTTONDOWN, 5, 300);
    bar.Send(WM_LBUTTONUP, 5, 300);
    EXPECT_EQ(bar.View().GetSelected(), bar.Icon(1));
}

TEST(ShotCutView, RightPressOpensTheMenuFlippedAtTheEdges)
{
    ShortcutInstall install;
    WithIcons(install, 8);
    install.dock[3].readOnly = 1;
    ASSERT_TRUE(install.Write());
    Bar bar(install);
    auto menuRect = [&] {
        RECT rc{};
        GetWindowRect(bar.Menu(), &rc);
        return FromRECT(rc);
    };
    POINT origin{0, 0};
    ClientToScreen(bar.Hwnd(), &origin);

    const Point p3 = IconAt(3);
    bar.Send(WM_RBUTTONDOWN, p3.x + 5, p3.y + 5);
    EXPECT_TRUE(IsWindowVisible(bar.Menu()));
    EXPECT_EQ(bar.View().GetMenu()->GetMode(), MENU_DELETE);
    EXPECT_EQ(bar.View().GetMenuTarget(), bar.Icon(3));
    EXPECT_EQ(bar.View().GetSelected(), bar.Icon(3));
    EXPECT_EQ(menuRect(), (Rect{p3.x + 5, p3.y + 5, p3.x + 85, p3.y + 35}).Offset(origin.x, origin.y));
    // A read-only target's button does not light up.
    SendMessageW(bar.Menu(), WM_MOUSEMOVE, 0, Pt(10, 10));
    EXPECT_FALSE(bar.View().GetMenu()->IsHover());

    // Empty space at the bottom-right corner: the add menu, flipped left and up.
    bar.Send(WM_RBUTTONDOWN, 470, 560);
    EXPECT_TRUE(IsWindowVisible(bar.Menu()));
    EXPECT_EQ(bar.View().GetMenu()->GetMode(), MENU_ADD);
    EXPECT_EQ(bar.View().GetMenuTarget(), nullptr);
    EXPECT_EQ(bar.View().GetSelected(), nullptr);
    EXPECT_EQ(menuRect(), (Rect{390, 530, 470, 560}).Offset(origin.x, origin.y));
    SendMessageW(bar.Menu(), WM_MOUSEMOVE, 0, Pt(10, 10));
    EXPECT_TRUE(bar.View().GetMenu()->IsHover());

    // A press on empty bar space hides it.
    bar.Send(WM_LBUTTONDOWN, 5, 300);
    bar.Send(WM_LBUTTONUP, 5, 300);
    EXPECT_FALSE(IsWindowVisible(bar.Menu()));
}

TEST(ShotCutView, ArrowKeysWalkTheListAndKeepTheSelectionInView)
{
    ShortcutInstall install;
    WithIcons(install, 25);
    Bar bar(install);
    // Which icon each key selects and how far the list scrolls are the dock
    // tables' (native); here the keys reach them and the view follows.
    bar.Key(VK_DOWN);  // no selection: the first icon below the offset
    EXPECT_EQ(bar.View().GetSelected(), bar.Icon(0));
    for (int i = 0; i < 4; ++i)
        bar.Key(VK_DOWN);
    EXPECT_EQ(bar.View().GetSelected(), bar.Icon(24));
    EXPECT_EQ(bar.View().GetScrollY(), 140);
    for (int i = 0; i < 4; ++i)
        bar.Key(VK_UP);
    EXPECT_EQ(bar.View().GetSelected(), bar.Icon(0));
    EXPECT_EQ(bar.View().GetScrollY(), 0);
    bar.Key(VK_RETURN);
    EXPECT_EQ(bar.Shell().opened, (std::vector<std::wstring>{L"open|C:\\tools\\t0.exe||1"}));
}

TEST(ShotCutView, AddWritesTheNewIndexAndDeleteRewritesTheSection)
{
    ShortcutInstall install;
    install.dock = {DockIcon{L"icon.png", L"A", L"C:\\a.exe"}, DockIcon{L"icon.png", L"B", L"C:\\b.exe"},
                    DockIcon{L"fixed.png", L"Fixed", L"C:\\f.exe", 1},
                    DockIcon{L"..\\outside.png", L"Out", L"C:\\o.exe"}};
    ASSERT_TRUE(install.Write());
    const Folders f = install.GetFolders();
    ASSERT_TRUE(CopyFileW((f.pic + L"icon.png").c_str(), (f.pic + L"fixed.png").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW((f.pic + L"icon.png").c_str(), (f.program + L"outside.png").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW((f.pic + L"icon.png").c_str(), (f.program + L"outsideSel.png").c_str(), FALSE));
    Bar bar(install);

    test::MessageBoxCatcher boxes;
    SendMessageW(bar.Hwnd(), WM_ADD_SHORTCUT, 0, reinterpret_cast<LPARAM>(test::NOTEPAD_EXE));
    EXPECT_TRUE(boxes.Boxes().empty());
    ASSERT_EQ(bar.View().GetIcons().size(), 5u);
    const std::wstring dockIni = install.Program() + L"ShotCutConfig.ini";
    EXPECT_EQ(test::SectionLines(dockIni, "SHOTCUT").size(), 1u + 5 * 5);
    IniStore ini = install.Dock();
    EXPECT_EQ(ini.GetInt(L"SHOTCUT", L"SHOTCUT_ICONTOTALNUMBER"), 5);
    EXPECT_EQ(ini.GetString(L"SHOTCUT", L"SHOTCUT_ICON_IMAGEPATH_4"), L"notepad.png");
    EXPECT_EQ(ini.GetString(L"SHOTCUT", L"SHOTCUT_ICON_TEXT_4"), L"notepad");
    EXPECT_EQ(ini.GetString(L"SHOTCUT", L"SHOTCUT_ICON_EXEPATH_4"), test::NOTEPAD_EXE);
    EXPECT_EQ(ini.GetString(L"SHOTCUT", L"SHOTCUT_ICON_READONLY_4"), L"0");
    EXPECT_EQ(bar.Icon(4)->GetImagePath(), f.pic + L"notepad.png");
    EXPECT_TRUE(test::FileExists(f.pic + L"notepad.png"));
    EXPECT_TRUE(test::FileExists(f.pic + L"notepadSel.png"));

    auto deleteIcon = [&](int i) {
        const Point p = IconAt(i);
        SendMessageW(bar.Hwnd(), WM_RBUTTONDOWN, 0, Pt(p.x + 5, p.y + 5));
        SendMessageW(bar.Hwnd(), WM_DELETE_SHORTCUT, 0, 0);
    };
    deleteIcon(4);
    EXPECT_EQ(bar.View().GetIcons().size(), 4u);
    // Written back as read, folder part and all.
    EXPECT_EQ(install.Dock().GetString(L"SHOTCUT", L"SHOTCUT_ICON_IMAGEPATH_3"), L"..\\outside.png");
    EXPECT_FALSE(test::FileExists(f.pic + L"notepad.png"));
    EXPECT_FALSE(test::FileExists(f.pic + L"notepadSel.png"));
    // Read-only: refused, nothing changes.
    deleteIcon(2);
    EXPECT_EQ(bar.View().GetIcons().size(), 4u);
    // A picture path out of the folder is dropped from the file, the file stays.
    deleteIcon(3);
    EXPECT_TRUE(test::FileExists(f.program + L"outside.png"));
    EXPECT_TRUE(test::FileExists(f.program + L"outsideSel.png"));
    // Two icons share icon.png: it stays until the last one goes.
    deleteIcon(0);
    EXPECT_TRUE(test::FileExists(f.pic + L"icon.png"));
    ini = install.Dock();
    EXPECT_EQ(ini.GetInt(L"SHOTCUT", L"SHOTCUT_ICONTOTALNUMBER"), 2);
    EXPECT_EQ(ini.GetString(L"SHOTCUT", L"SHOTCUT_ICON_TEXT_0"), L"B");
    EXPECT_EQ(ini.GetString(L"SHOTCUT", L"SHOTCUT_ICON_TEXT_1"), L"Fixed");
    EXPECT_EQ(ini.GetString(L"SHOTCUT", L"SHOTCUT_ICON_READONLY_1"), L"1");
    EXPECT_EQ(test::SectionLines(dockIni, "SHOTCUT").size(), 1u + 2 * 5);
    EXPECT_EQ(bar.View().GetMenuTarget(), nullptr);
    EXPECT_EQ(bar.View().GetSelected(), nullptr);
    deleteIcon(0);
    EXPECT_FALSE(test::FileExists(f.pic + L"icon.png"));
    EXPECT_TRUE(test::FileExists(f.pic + L"fixed.png"));
    EXPECT_EQ(install.Dock().GetInt(L"SHOTCUT", L"SHOTCUT_ICONTOTALNUMBER"), 1);
}

TEST(ShotCutView, ADeleteBesideAPictureInASubfolderKeepsItsPath)
{
    ShortcutInstall install;
    install.dock = {DockIcon{L"sub\\a.png", L"A", L"C:\\a.exe"}, DockIcon{L"icon.png", L"B", L"C:\\b.exe"}};
    ASSERT_TRUE(install.Write());
    const Folders f = install.GetFolders();
    ASSERT_TRUE(CreateDirectoryW((f.pic + L"sub").c_str(), nullptr));
    ASSERT_TRUE(CopyFileW((f.pic + L"icon.png").c_str(), (f.pic + L"sub\\a.png").c_str(), FALSE));
    {
        Bar bar(install);
        const Point p = IconAt(1);
        SendMessageW(bar.Hwnd(), WM_RBUTTONDOWN, 0, Pt(p.x + 5, p.y + 5));
        SendMessageW(bar.Hwnd(), WM_DELETE_SHORTCUT, 0, 0);
        ASSERT_EQ(bar.View().GetIcons().size(), 1u);
    }
    EXPECT_EQ(install.Dock().GetString(L"SHOTCUT", L"SHOTCUT_ICON_IMAGEPATH_0"), L"sub\\a.png");
    Bar restarted(install);
    ASSERT_EQ(restarted.View().GetIcons().size(), 1u);
    EXPECT_EQ(restarted.Icon(0)->GetImagePath(), f.pic + L"sub\\a.png");
}

TEST(ShotCutView, AddScrollsToTheBottomRow)
{
    ShortcutInstall install;
    WithIcons(install, 24);
    Bar bar(install);
    SendMessageW(bar.Hwnd(), WM_ADD_SHORTCUT, 0, reinterpret_cast<LPARAM>(test::NOTEPAD_EXE));
    ASSERT_EQ(bar.View().GetIcons().size(), 25u);
    EXPECT_EQ(bar.View().GetScrollY(), 140);
    // The generated picture's square is the key colour: only the icon shows.
    const test::Screenshot shot = test::CaptureClient(bar.Hwnd());
    const Point p = IconAt(24);
    int icon = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            icon += shot.At(p.x + x, p.y + y - 140) != 0x5A5A5A;
    EXPECT_EQ(shot.At(p.x + 1, p.y + 1 - 140), 0x5A5A5Au);
    EXPECT_GT(icon, 200);
}

TEST(ShotCutView, AHeldIconMovesWithinTheBarScrollingNearItsEdgeAndTheFileFollows)
{
    ShortcutInstall install;
    WithIcons(install, 25);
    Bar bar(install);
    const Point p0 = IconAt(0);
    // The real cursor goes there too: moves the system makes up from it must not look like a slide.
    POINT cursor{p0.x + 30, p0.y + 30};
    ClientToScreen(bar.Hwnd(), &cursor);
    SetCursorPos(cursor.x, cursor.y);
    bar.Send(WM_LBUTTONDOWN, p0.x + 30, p0.y + 30);
    ASSERT_TRUE(test::PumpUntil([&] { return bar.View().IsCarrying(); }, 5000)) << "the hold did not lift";
    EXPECT_EQ(bar.View().GetIcons().size(), 24u) << "out of the list while carried";
    // Held near the bottom edge, the list scrolls to its end (710 - 570).
    bar.Send(WM_MOUSEMOVE, 200, VISIBLE - 10);
    ASSERT_TRUE(test::PumpUntil([&] { return bar.View().GetScrollY() == 140; }, 5000));
    const Point last = IconAt(24);
    bar.Send(WM_MOUSEMOVE, last.x + 30, last.y + 30 - 140);
    bar.Send(WM_LBUTTONUP, last.x + 30, last.y + 30 - 140);

    EXPECT_FALSE(bar.View().IsCarrying());
    EXPECT_NE(GetCapture(), bar.Hwnd());
    ASSERT_EQ(bar.View().GetIcons().size(), 25u);
    EXPECT_EQ(bar.Icon(0)->GetCaption(), L"Tool1");
    EXPECT_EQ(bar.Icon(24)->GetCaption(), L"Tool0");
    const std::vector<std::string> lines = test::SectionLines(install.Program() + L"ShotCutConfig.ini", "SHOTCUT");
    ASSERT_EQ(lines.size(), 1u + 25 * 5);
    EXPECT_EQ(lines[0], "SHOTCUT_ICONTOTALNUMBER=25");
    EXPECT_EQ(lines[2], "SHOTCUT_ICON_TEXT_0=Tool1");
    EXPECT_EQ(lines[2 + 24 * 5], "SHOTCUT_ICON_TEXT_24=Tool0");
    EXPECT_TRUE(bar.Shell().opened.empty()) << "a lift never launches";
}

// The bar as the next start reads it: the count equals the records, each
// record's picture exists, and the icons on screen are those records.
void ExpectBarMatchesFile(Bar& bar, const ShortcutInstall& install)
{
    const Folders f = install.GetFolders();
    const std::vector<IconRecord> records = ReadDockConfig(install.Dock());
    EXPECT_EQ(install.Dock().GetInt(L"SHOTCUT", L"SHOTCUT_ICONTOTALNUMBER"), static_cast<int>(records.size()));
    for (const IconRecord& r : records)
        EXPECT_TRUE(test::FileExists(f.pic + r.imagePath)) << r.imagePath;
    EXPECT_EQ(RecordsOf(bar.View().GetIcons(), f.pic), records);
}

TEST(ShotCutView, AnEditWhoseSaveFailsChangesNothing)
{
    ShortcutInstall install;
    WithIcons(install, 3);
    const Folders f = install.GetFolders();
    const std::wstring dockIni = install.Program() + L"ShotCutConfig.ini";
    const std::vector<std::string> before = test::SectionLines(dockIni, "SHOTCUT");
    Bar bar(install);
    test::MessageBoxCatcher boxes;
    ASSERT_TRUE(SetFileAttributesW(dockIni.c_str(), FILE_ATTRIBUTE_READONLY));

    SendMessageW(bar.Hwnd(), WM_ADD_SHORTCUT, 0, reinterpret_cast<LPARAM>(test::NOTEPAD_EXE));
    EXPECT_EQ(bar.View().GetIcons().size(), 3u);
    EXPECT_FALSE(test::FileExists(f.pic + L"notepad.png")) << "the pictures made for it go with it";
    EXPECT_FALSE(test::FileExists(f.pic + L"notepadSel.png"));

    const Point p1 = IconAt(1);
    SendMessageW(bar.Hwnd(), WM_RBUTTONDOWN, 0, Pt(p1.x + 5, p1.y + 5));
    SendMessageW(bar.Hwnd(), WM_DELETE_SHORTCUT, 0, 0);
    EXPECT_EQ(bar.View().GetIcons().size(), 3u);

    const Point p0 = IconAt(0), p2 = IconAt(2);
    POINT cursor{p0.x + 30, p0.y + 30};
    ClientToScreen(bar.Hwnd(), &cursor);
    SetCursorPos(cursor.x, cursor.y);
    bar.Send(WM_LBUTTONDOWN, p0.x + 30, p0.y + 30);
    ASSERT_TRUE(test::PumpUntil([&] { return bar.View().IsCarrying(); }, 5000)) << "the hold did not lift";
    bar.Send(WM_MOUSEMOVE, p2.x + 30, p2.y + 30);
    bar.Send(WM_LBUTTONUP, p2.x + 30, p2.y + 30);
    EXPECT_FALSE(bar.View().IsCarrying());
    EXPECT_EQ(bar.Icon(0)->GetCaption(), L"Tool0") << "back where it was lifted";
    EXPECT_EQ(test::SectionLines(dockIni, "SHOTCUT"), before);
    ExpectBarMatchesFile(bar, install);

    // Writable again, the next add takes the next index: no gap, no stray count.
    ASSERT_TRUE(SetFileAttributesW(dockIni.c_str(), FILE_ATTRIBUTE_NORMAL));
    SendMessageW(bar.Hwnd(), WM_ADD_SHORTCUT, 0, reinterpret_cast<LPARAM>(test::NOTEPAD_EXE));
    ASSERT_EQ(bar.View().GetIcons().size(), 4u);
    EXPECT_EQ(install.Dock().GetString(L"SHOTCUT", L"SHOTCUT_ICON_TEXT_3"), L"notepad");
    EXPECT_EQ(test::SectionLines(dockIni, "SHOTCUT").size(), 1u + 4 * 5);
    ExpectBarMatchesFile(bar, install);
    EXPECT_TRUE(boxes.Boxes().empty()) << "a failed save says nothing";
}

}  // namespace
}  // namespace lumora
