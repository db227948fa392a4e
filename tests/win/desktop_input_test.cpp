// Pointer and key input of the real desktop view: real messages to its
// window, what it selects, highlights, scrolls and opens read back.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell_launcher_win.h"
#include "desktop/lumora_view_win.h"
#include "desktop/search_url.h"
#include "desktop_fixture.h"
#include "desktop_screen.h"
#include "framework/codepage.h"
#include "win_test_util.h"

namespace lumora {
namespace {

using test::DesktopFixture;
using test::FixtureIcon;
using test::ViewOnScreen;
namespace look = test::look;

constexpr int W = 1024;

FixtureIcon Icon(int n, std::wstring params = L"")
{
    return FixtureIcon{L"icon.png", L"App" + std::to_wstring(n), L"C:\\apps\\app" + std::to_wstring(n) + L".exe",
                       std::move(params)};
}

std::vector<FixtureIcon> Icons(int count, int first = 0)
{
    std::vector<FixtureIcon> icons;
    for (int i = 0; i < count; ++i)
        icons.push_back(Icon(first + i));
    return icons;
}

// Page 0 without icons, the home page 1 with 7 (columns {0,1,2} {3,4,5} {6}),
// page 2 with 5 (columns {0..3} {4}); the home page shows first.
void Standard(DesktopFixture& f)
{
    f.pages = 3;
    f.logon = 1;
    f.icons = {{}, Icons(7, 10), Icons(5, 20)};
}

// Client point in the middle of icon k of the page shown, laid out in `rows` rows.
POINT IconPoint(int k, int rows)
{
    const int column = k / rows, row = k % rows;
    return POINT{86 + column * 146 + 30, 600 - rows * 120 + row * 120 + 38};
}
const POINT EMPTY{950, 450};  // right of every column of the fixtures

class Desk {
public:
    explicit Desk(const DesktopFixture& f, IShellLauncher* shell = nullptr)
        : screen(f, shell), hwnd(View().GetSafeHwnd())
    {
        View().CompleteStartup();
    }

    CLumoraView& View() { return screen.View(); }
    const std::vector<std::wstring>& Opened() { return screen.Shell().opened; }

    void Send(UINT msg, POINT pt, WPARAM flags = 0) { SendMessageW(hwnd, msg, flags, MAKELPARAM(pt.x, pt.y)); }
    void Down(POINT pt) { Send(WM_LBUTTONDOWN, pt, MK_LBUTTON); }
    void Up(POINT pt) { Send(WM_LBUTTONUP, pt); }
    void Tap(POINT pt)
    {
        Down(pt);
        Up(pt);
    }
    void Move(POINT pt, WPARAM flags = MK_LBUTTON) { Send(WM_MOUSEMOVE, pt, flags); }
    // A drag from `from` by dx in steps of 20 pixels, released at the end.
    void Drag(POINT from, int dx)
    {
        Down(from);
        const int step = dx < 0 ? -20 : 20;
        POINT pt = from;
        for (int moved = 0; moved != dx;) {
            const int d = std::abs(dx - moved) < 20 ? dx - moved : step;
            moved += d;
            pt.x += d;
            Move(pt);
        }
        Up(pt);
    }
    // A key as the message loop hands it on: true when the view's
    // PreTranslateMessage kept it.
    bool Key(UINT vk, HWND target = nullptr)
    {
        MSG msg{target ? target : hwnd, WM_KEYDOWN, vk, 0, GetTickCount(), {}};
        const bool handled = PreTranslateChain(msg);
        if (!handled)
            DispatchMessageW(&msg);
        return handled;
    }
    // Lets the snap timer run until the pages rest.
    bool WaitIdle()
    {
        return test::PumpUntil([this] { return View().IsPageIdle(); }, 5000);
    }
    HWND SearchBox() { return GetDlgItem(hwnd, SEARCH_EDIT_ID); }
    IconItem* IconOf(int page, int k) { return View().GetPages().at(page).at(k).get(); }

    ViewOnScreen screen;
    HWND hwnd;
};

std::wstring OpenOf(const IconItem* icon)
{
    return L"open|" + icon->GetExePath() + L"|" + icon->GetParams() + L"|" + std::to_wstring(SW_SHOWNORMAL);
}

// Each test's own copy of the standard installation, changed by `tweak`
// before it is written, and a view on it.
class DesktopInput : public testing::Test {
protected:
    Desk& Open(const std::function<void(DesktopFixture&)>& tweak = {}, IShellLauncher* shell = nullptr)
    {
        test::EnsureGdiplus();
        m_fixtures.push_back(std::make_unique<DesktopFixture>());
        DesktopFixture& f = *m_fixtures.back();
        Standard(f);
        if (tweak)
            tweak(f);
        EXPECT_TRUE(f.Write());
        m_desks.push_back(std::make_unique<Desk>(f, shell));
        return *m_desks.back();
    }

    CShellLauncher m_realShell;  // outlives the views that use it

private:
    std::vector<std::unique_ptr<DesktopFixture>> m_fixtures;
    std::vector<std::unique_ptr<Desk>> m_desks;
};

TEST_F(DesktopInput, TapSelectsHighlightsAndLaunchesOnce)
{
    Desk& desk = Open([](DesktopFixture& f) { f.icons[1][0].params = L"--open \"two words\""; });
    IconItem* icon = desk.IconOf(1, 0);
    const POINT pt = IconPoint(0, 3);
    // Left of the picture, inside the highlight's 10-pixel margin.
    const int hx = pt.x - 30 - 5, hy = pt.y;
    const uint32_t wallpaper = test::Rgb(look::Wallpaper(1));
    EXPECT_EQ(desk.screen.At(desk.screen.Capture(), hx, hy), wallpaper);

    desk.Down(pt);
    EXPECT_EQ(desk.View().GetSelected(), icon);
    EXPECT_TRUE(icon->IsSelected());
    EXPECT_EQ(desk.screen.At(desk.screen.Capture(), hx, hy), test::Rgb(test::Opaque(255, 99, 23)));
    EXPECT_TRUE(desk.Opened().empty()) << "a press alone opens nothing";

    desk.Up(pt);
    EXPECT_FALSE(icon->IsSelected());
    EXPECT_EQ(desk.View().GetSelected(), icon) << "the selection stays for Enter and the arrow keys";
    EXPECT_EQ(desk.screen.At(desk.screen.Capture(), hx, hy), wallpaper);
    EXPECT_EQ(desk.Opened(), (std::vector<std::wstring>{L"open|C:\\apps\\app10.exe|--open \"two words\"|1"}));

    // Another icon takes the selection over.
    desk.Down(IconPoint(4, 3));
    EXPECT_FALSE(icon->IsSelected());
    EXPECT_EQ(desk.View().GetSelected(), desk.IconOf(1, 4));
}

TEST_F(DesktopInput, ReleaseOffTheIconOnlyRemovesTheHighlightAndEnterLaunchesIt)
{
    Desk& desk = Open();
    IconItem* icon = desk.IconOf(1, 2);
    desk.Down(IconPoint(2, 3));
    desk.Up(IconPoint(5, 3));  // over another icon
    EXPECT_FALSE(icon->IsSelected());
    EXPECT_EQ(desk.View().GetSelected(), icon);
    EXPECT_TRUE(desk.Opened().empty());

    EXPECT_TRUE(desk.Key(VK_RETURN)) << "Enter is kept by the view";
    EXPECT_EQ(desk.Opened(), (std::vector<std::wstring>{OpenOf(icon)}));

    // A press on empty desktop clears the selection: Enter then does nothing.
    desk.Tap(EMPTY);
    EXPECT_EQ(desk.View().GetSelected(), nullptr);
    EXPECT_TRUE(desk.Key(VK_RETURN));
    EXPECT_EQ(desk.Opened().size(), 1u);
}

TEST_F(DesktopInput, DoubleClickStartsTheProgramOnce)
{
    Desk& desk = Open();
    const POINT pt = IconPoint(3, 3);
    const POINT beside{pt.x, pt.y + 45};  // below the icon's hit rectangle, in the double-click box

    // Both clicks on the icon: the first release launches, the double-click does not again.
    desk.Tap(pt);
    desk.Send(WM_LBUTTONDBLCLK, pt, MK_LBUTTON);
    desk.Up(pt);
    EXPECT_EQ(desk.Opened(), (std::vector<std::wstring>{OpenOf(desk.IconOf(1, 3))}));

    // The first click released off the icon: the double-click launches.
    desk.Down(pt);
    desk.Up(beside);
    EXPECT_EQ(desk.Opened().size(), 1u);
    desk.Send(WM_LBUTTONDBLCLK, pt, MK_LBUTTON);
    desk.Up(pt);
    EXPECT_EQ(desk.Opened().size(), 2u);
    EXPECT_FALSE(desk.IconOf(1, 3)->IsSelected());

    // A double-click followed by a tap, both releases reaching the view: the tap launches.
    desk.Tap(pt);
    desk.Send(WM_LBUTTONDBLCLK, pt, MK_LBUTTON);
    desk.Up(pt);
    EXPECT_EQ(desk.Opened().size(), 3u);
    desk.Tap(pt);
    EXPECT_EQ(desk.Opened().size(), 4u);

    // The double-click's closing release went to another window (the program it
    // started opened under the finger): the next tap launches all the same.
    desk.Send(WM_LBUTTONDBLCLK, pt, MK_LBUTTON);
    EXPECT_EQ(desk.Opened().size(), 4u);
    desk.Tap(pt);
    EXPECT_EQ(desk.Opened().size(), 5u);

    // A double-click on empty desktop opens nothing and starts no drag.
    desk.Tap(EMPTY);
    desk.Send(WM_LBUTTONDBLCLK, EMPTY, MK_LBUTTON);
    EXPECT_FALSE(desk.View().IsPageDragging());
    desk.Up(EMPTY);
    EXPECT_EQ(desk.Opened().size(), 5u);
}

TEST_F(DesktopInput, LosingTheCaptureMidDragEndsItAsARelease)
{
    const struct {
        const char* how;
        std::function<void(Desk&, test::CaptureThief&)> lose;
    } ways[] = {
        {"another window takes the capture", [](Desk&, test::CaptureThief& thief) { thief.Steal(); }},
        {"the system cancels the mode",
         [](Desk& desk, test::CaptureThief&) { SendMessageW(desk.hwnd, WM_CANCELMODE, 0, 0); }},
    };
    for (const auto& way : ways) {
        Desk& desk = Open();
        test::CaptureThief thief;
        desk.Down(EMPTY);
        desk.Move({EMPTY.x - 300, EMPTY.y});
        desk.Move({EMPTY.x - 500, EMPTY.y});
        way.lose(desk, thief);
        EXPECT_FALSE(desk.View().IsPageDragging()) << way.how;
        EXPECT_TRUE(test::CursorIsFree()) << way.how;
        // Past a third of the page: the snap completes the turn, as the release would.
        ASSERT_TRUE(desk.WaitIdle()) << way.how;
        EXPECT_EQ(desk.View().GetScrollPos(), 2 * W) << way.how;
        // The next press on an icon is a tap, not a drag.
        desk.Tap(IconPoint(0, 4));
        EXPECT_EQ(desk.Opened(), (std::vector<std::wstring>{OpenOf(desk.IconOf(2, 0))})) << way.how;
        EXPECT_EQ(desk.View().GetScrollPos(), 2 * W) << way.how;
    }
}

TEST_F(DesktopInput, DragFollowsThePointerWithCaptureAndSnapsToThePage)
{
    Desk& desk = Open();
    ASSERT_EQ(desk.View().GetScrollPos(), W);

    desk.Down(EMPTY);
    EXPECT_TRUE(desk.View().IsPageDragging());
    EXPECT_EQ(GetCapture(), desk.hwnd);
    RECT clip{};
    GetClipCursor(&clip);
    const RECT client = desk.View().GetClientRect();
    EXPECT_TRUE(EqualRect(&clip, &client)) << clip.left << "," << clip.top << "," << clip.right << "," << clip.bottom;

    desk.Move({EMPTY.x - 300, EMPTY.y});
    EXPECT_EQ(desk.View().GetScrollPos(), W + 300);
    desk.Move({EMPTY.x - 400, EMPTY.y});
    EXPECT_EQ(desk.View().GetScrollPos(), W + 400);
    desk.Up({EMPTY.x - 400, EMPTY.y});
    EXPECT_NE(GetCapture(), desk.hwnd);
    GetClipCursor(&clip);
    EXPECT_EQ(clip.right - clip.left, GetSystemMetrics(SM_CXVIRTUALSCREEN)) << "the cursor is free again";
    EXPECT_FALSE(desk.View().IsPageIdle());
    ASSERT_TRUE(desk.WaitIdle());
    EXPECT_EQ(desk.View().GetScrollPos(), 2 * W);

    // 300 to the right springs back to page 2: 300 is not past a third.
    desk.Drag({100, 450}, 300);
    ASSERT_TRUE(desk.WaitIdle());
    EXPECT_EQ(desk.View().GetScrollPos(), 2 * W);
    EXPECT_TRUE(desk.Opened().empty());
}

TEST_F(DesktopInput, ReleaseAfterADragNeverLaunches)
{
    Desk& desk = Open();
    // Start on empty desktop, wander over an icon and let go there.
    const POINT icon = IconPoint(0, 3);
    desk.Down({icon.x, 180});
    desk.Move({icon.x + 30, 180});
    desk.Move({icon.x, 180});
    desk.Move(icon);
    desk.Up(icon);
    EXPECT_TRUE(desk.Opened().empty());
    EXPECT_EQ(desk.View().GetSelected(), nullptr);
    EXPECT_TRUE(desk.View().IsPageIdle()) << "released on the boundary it left: no snap";
}

TEST_F(DesktopInput, PressesOnEmptyDesktopAndTheTitleBarSlideThePopupOut)
{
    Desk& desk = Open();
    CVolAndScreenProgressDlg& popup = desk.View().Popup();
    popup.Open(POPUP_MODE_VOLUME, POINT{900, 10});
    ASSERT_TRUE(popup.IsIn());
    desk.Tap(IconPoint(0, 3));
    EXPECT_TRUE(popup.IsIn()) << "a press on an icon leaves it";
    desk.Tap(EMPTY);
    EXPECT_FALSE(popup.IsIn());

    // A press on the title bar away from its icons clears the selection and slides it out too.
    popup.Open(POPUP_MODE_VOLUME, POINT{900, 10});
    desk.Tap(IconPoint(0, 3));
    desk.Tap({500, 10});
    EXPECT_EQ(desk.View().GetSelected(), nullptr);
    EXPECT_FALSE(desk.IconOf(1, 0)->IsSelected());
    EXPECT_FALSE(popup.IsIn());
    EXPECT_FALSE(desk.View().IsPageDragging());
}

TEST_F(DesktopInput, APressDuringTheSnapStopsItAndRightPressesAndArrowsWait)
{
    Desk& desk = Open();
    desk.Tap(IconPoint(1, 3));
    IconItem* selected = desk.View().GetSelected();
    ASSERT_NE(selected, nullptr);

    // Start a snap but let no tick run: the next press comes first.
    desk.Down(EMPTY);
    desk.Move({EMPTY.x - 500, EMPTY.y});
    desk.Up({EMPTY.x - 500, EMPTY.y});
    ASSERT_FALSE(desk.View().IsPageIdle());
    desk.Send(WM_RBUTTONDOWN, IconPoint(0, 3));
    EXPECT_EQ(desk.View().GetMenuTarget(), nullptr) << "a right press during the snap does nothing";
    EXPECT_FALSE(desk.Key(VK_LEFT));
    EXPECT_EQ(desk.View().GetScrollPos(), W + 500) << "arrow keys during the snap do nothing";

    desk.Down(EMPTY);
    EXPECT_TRUE(desk.View().IsPageDragging());
    EXPECT_FALSE(KillTimer(desk.hwnd, TIMER_PAGE_SNAP)) << "the snap's timer is gone";
    EXPECT_EQ(desk.View().GetScrollPos(), W + 500) << "the snap stopped where it was";
    EXPECT_FALSE(desk.View().IsPageIdle());
    desk.Move({EMPTY.x + 100, EMPTY.y});
    desk.Up({EMPTY.x + 100, EMPTY.y});
    ASSERT_TRUE(desk.WaitIdle());
    EXPECT_EQ(desk.View().GetScrollPos(), W) << "moved right and 624 short of page 2: page 1";
}

TEST_F(DesktopInput, ArrowKeysWalkColumnsAndTurnPages)
{
    Desk& desk = Open();
    CLumoraView& view = desk.View();
    auto selected = [&view, &desk](int page, int k) { return view.GetSelected() == desk.IconOf(page, k); };

    // Which icon each key selects is the selection table's (native); here
    // the keys reach it and the view carries out its steps.
    EXPECT_FALSE(desk.Key(VK_DOWN)) << "arrow keys are passed on";
    EXPECT_TRUE(selected(1, 0)) << "without a selection the first icon is selected";
    EXPECT_TRUE(desk.IconOf(1, 0)->IsSelected());
    desk.Key(VK_RIGHT);
    EXPECT_TRUE(selected(1, 3));
    desk.Key(VK_DOWN);
    desk.Key(VK_DOWN);
    EXPECT_TRUE(selected(1, 5));

    // Right of the last column: the selection goes, the page turns.
    desk.Key(VK_RIGHT);
    EXPECT_EQ(view.GetSelected(), nullptr);
    EXPECT_FALSE(desk.IconOf(1, 5)->IsSelected());
    EXPECT_EQ(view.GetScrollPos(), W + 10);
    ASSERT_TRUE(desk.WaitIdle());
    EXPECT_EQ(view.GetScrollPos(), 2 * W);

    // And back.
    desk.Key(VK_LEFT);
    EXPECT_TRUE(selected(2, 0));
    desk.Key(VK_LEFT);
    ASSERT_TRUE(desk.WaitIdle());
    EXPECT_EQ(view.GetScrollPos(), W);
}

TEST_F(DesktopInput, RightPressSelectsTheMenuTarget)
{
    Desk& desk = Open();
    CLumoraView& view = desk.View();

    desk.Send(WM_RBUTTONDOWN, IconPoint(4, 3));
    EXPECT_EQ(view.GetMenuTarget(), desk.IconOf(1, 4));
    EXPECT_EQ(view.GetSelected(), desk.IconOf(1, 4));
    EXPECT_TRUE(desk.IconOf(1, 4)->IsSelected());

    desk.Send(WM_RBUTTONDOWN, {500, 10});  // title bar
    EXPECT_EQ(view.GetMenuTarget(), desk.IconOf(1, 4));

    desk.Send(WM_RBUTTONDOWN, {450, 120});  // the search-bar picture
    EXPECT_EQ(view.GetMenuTarget(), nullptr);
    EXPECT_EQ(view.GetSelected(), nullptr);

    desk.Send(WM_RBUTTONDOWN, IconPoint(0, 3));
    desk.Send(WM_RBUTTONDOWN, EMPTY);
    EXPECT_EQ(view.GetSelected(), nullptr);
    EXPECT_FALSE(desk.IconOf(1, 0)->IsSelected());
}

TEST_F(DesktopInput, RightPressOnAFullPageKeepsTheSelection)
{
    Desk& desk = Open([](DesktopFixture& f) { f.icons[1] = Icons(18); });
    desk.Tap(IconPoint(17, 3));
    desk.Send(WM_RBUTTONDOWN, {950, 200});
    EXPECT_EQ(desk.View().GetSelected(), desk.IconOf(1, 17));
    EXPECT_EQ(desk.View().GetMenuTarget(), nullptr);
}

TEST_F(DesktopInput, SearchBoxShowsOverItsPlaceOnTheHomePageAndAHandOverIcons)
{
    Desk& desk = Open();
    HWND box = desk.SearchBox();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(IsWindowVisible(box));

    desk.Move({300, 300}, 0);
    EXPECT_FALSE(IsWindowVisible(box));
    desk.Move({500, 120}, 0);  // inside (410, 105, 590, 135)
    EXPECT_TRUE(IsWindowVisible(box));
    desk.Down(EMPTY);
    EXPECT_FALSE(IsWindowVisible(box)) << "a press elsewhere hides it";
    desk.Up(EMPTY);
    desk.Move({500, 120}, 0);
    desk.Send(WM_RBUTTONDOWN, EMPTY);
    EXPECT_FALSE(IsWindowVisible(box));

    // Shown on the home page, then the arrow keys turn the page: it goes with the home page.
    desk.Move({500, 120}, 0);
    ASSERT_TRUE(IsWindowVisible(box));
    for (int k : {0, 3, 6}) {
        desk.Key(VK_RIGHT);
        ASSERT_EQ(desk.View().GetSelected(), desk.IconOf(1, k));
    }
    desk.Key(VK_RIGHT);
    EXPECT_FALSE(IsWindowVisible(box)) << "hidden as the turn starts";
    ASSERT_TRUE(desk.WaitIdle());
    EXPECT_FALSE(IsWindowVisible(box));

    // Not on another page.
    desk.Key(VK_RIGHT);
    desk.Key(VK_RIGHT);
    desk.Key(VK_RIGHT);
    desk.Key(VK_RIGHT);
    ASSERT_TRUE(desk.WaitIdle());
    ASSERT_EQ(desk.View().GetScrollPos(), 2 * W);
    desk.Move({500, 120}, 0);
    EXPECT_FALSE(IsWindowVisible(box));

    // The hand over an icon.
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    desk.Move(IconPoint(1, 4), 0);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    desk.Move(EMPTY, 0);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

TEST_F(DesktopInput, EnterInTheSearchBoxOpensTheEncodedAddress)
{
    Desk& desk = Open();
    desk.Tap(IconPoint(0, 3));
    const size_t before = desk.Opened().size();
    HWND box = desk.SearchBox();
    SetWindowTextW(box, L"c# & c++ \u5929\u6c14");

    EXPECT_FALSE(desk.Key(VK_LEFT, box)) << "arrow keys in the box are the box's";
    EXPECT_EQ(desk.View().GetSelected(), desk.IconOf(1, 0));
    EXPECT_TRUE(desk.Key(VK_RETURN, box));
    ASSERT_EQ(desk.Opened().size(), before + 1);
    EXPECT_EQ(desk.Opened().back(), L"|" + std::wstring(SearchUrlBase) +
                                        L"c%23%20%26%20c%2B%2B%20%E5%A4%A9%E6%B0%94||" +
                                        std::to_wstring(SW_SHOWNORMAL));
    EXPECT_EQ(desk.screen.Shell().owners.back(), desk.hwnd) << "the shell's dialogs get the view as parent";
    EXPECT_EQ(desk.screen.Shell().owners.front(), nullptr) << "an icon launches with no owner";
}

// The launch recorder's log: one line per start, fields split at tabs.
std::vector<std::vector<std::wstring>> ReadLaunches(const std::wstring& log)
{
    std::ifstream in(std::filesystem::path(log), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::vector<std::wstring>> lines;
    std::wstringstream all(FromUtf8(text.str()));
    for (std::wstring line; std::getline(all, line);) {
        if (line.empty())
            continue;
        std::vector<std::wstring> fields;
        std::wstringstream parts(line);
        for (std::wstring field; std::getline(parts, field, L'\t');)
            fields.push_back(field);
        lines.push_back(fields);
    }
    return lines;
}

TEST_F(DesktopInput, RealLaunchesThroughTheShellAreRecorded)
{
    const std::wstring recorder = test::ProgramFolder() + L"launchrec.exe";
    ASSERT_NE(GetFileAttributesW(recorder.c_str()), INVALID_FILE_ATTRIBUTES);
    test::TempDir logs;
    const std::wstring log = logs / L"launches.log";
    const test::EnvironmentVariable logVariable(L"LAUNCHREC_LOG", log);

    Desk& desk = Open(
        [&recorder](DesktopFixture& f) {
            f.icons[1][0].exe = recorder;
            f.icons[1][0].params = L"--page 2 \"two words\"";
        },
        &m_realShell);
    desk.Tap(IconPoint(0, 3));
    ASSERT_TRUE(test::PumpUntil([&] { return !ReadLaunches(log).empty(); }, 20000));
    auto lines = ReadLaunches(log);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_GE(lines[0].size(), 2u);
    EXPECT_EQ(_wcsicmp(lines[0][0].c_str(), recorder.c_str()), 0) << lines[0][0];
    const std::wstring params = L" --page 2 \"two words\"";
    ASSERT_GE(lines[0][1].size(), params.size());
    EXPECT_EQ(lines[0][1].substr(lines[0][1].size() - params.size()), params) << lines[0][1];

    // The web search through the prefix's https handler, which is the recorder too.
    SetWindowTextW(desk.SearchBox(), L"a&b #1");
    EXPECT_TRUE(desk.Key(VK_RETURN, desk.SearchBox()));
    ASSERT_TRUE(test::PumpUntil([&] { return ReadLaunches(log).size() >= 2; }, 20000));
    lines = ReadLaunches(log);
    const std::wstring url = std::wstring(SearchUrlBase) + L"a%26b%20%231";
    EXPECT_NE(lines[1][1].find(url), std::wstring::npos) << lines[1][1];
    // That each tap starts its program once is the recording shell's to show
    // (TapSelectsHighlightsAndLaunchesOnce): no wait here for what must not come.
    EXPECT_EQ(lines.size(), 2u);
}

}  // namespace
}  // namespace lumora
