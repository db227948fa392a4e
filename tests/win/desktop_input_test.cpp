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
#include "framework/codepage.h"
#include "icon_view_rigs.h"
#include "win_test_util.h"

namespace lumora {
namespace {

using test::DesktopFixture;
using test::FixtureIcon;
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

using Desk = test::DesktopRig;

HWND SearchBox(Desk& desk)
{
    return GetDlgItem(desk.Hwnd(), SEARCH_EDIT_ID);
}

// Each test's own copy of the standard installation, changed by `tweak`
// before it is written, and a view on it.
class DesktopInput : public testing::Test {
protected:
    Desk& Open(const std::function<void(DesktopFixture&)>& tweak = {}, IShellLauncher* shell = nullptr)
    {
        test::EnsureGdiplus();
        Standard(m_fixture);
        if (tweak)
            tweak(m_fixture);
        EXPECT_TRUE(m_fixture.Write());
        m_desk = std::make_unique<Desk>(m_fixture, shell);
        return *m_desk;
    }

    CShellLauncher m_realShell;  // outlives the view that uses it

private:
    DesktopFixture m_fixture;
    std::unique_ptr<Desk> m_desk;
};

// What a press selects and a release launches is the views' table
// (icon_views_test.cpp); here what the desktop shows meanwhile.
TEST_F(DesktopInput, ThePressedIconIsHighlightedUntilTheReleaseThatLaunchesItWithItsParameters)
{
    Desk& desk = Open([](DesktopFixture& f) { f.icons[1][0].params = L"--open \"two words\""; });
    const POINT pt = IconPoint(0, 3);
    // Left of the picture, inside the highlight's 10-pixel margin.
    const POINT margin{pt.x - 30 - 5, pt.y};
    const uint32_t wallpaper = test::Rgb(look::Wallpaper(1));
    EXPECT_EQ(desk.PixelAt(margin), wallpaper);

    desk.input.Press(pt);
    EXPECT_EQ(desk.PixelAt(margin), test::Rgb(test::Opaque(255, 99, 23)));
    desk.input.Release(pt);
    EXPECT_EQ(desk.PixelAt(margin), wallpaper);
    EXPECT_EQ(desk.Opened(), (std::vector<std::wstring>{L"open|C:\\apps\\app10.exe|--open \"two words\"|1"}));
}

TEST_F(DesktopInput, DragFollowsThePointerWithCaptureAndSnapsToThePage)
{
    Desk& desk = Open();
    ASSERT_EQ(desk.View().GetScrollPos(), W);

    desk.input.Press(EMPTY);
    EXPECT_TRUE(desk.View().IsPageDragging());
    EXPECT_EQ(GetCapture(), desk.Hwnd());
    RECT clip{};
    GetClipCursor(&clip);
    const RECT client = desk.View().GetClientRect();
    EXPECT_TRUE(EqualRect(&clip, &client)) << clip.left << "," << clip.top << "," << clip.right << "," << clip.bottom;

    desk.input.Move({EMPTY.x - 300, EMPTY.y});
    EXPECT_EQ(desk.View().GetScrollPos(), W + 300);
    desk.input.Move({EMPTY.x - 400, EMPTY.y});
    EXPECT_EQ(desk.View().GetScrollPos(), W + 400);
    desk.input.Release({EMPTY.x - 400, EMPTY.y});
    EXPECT_NE(GetCapture(), desk.Hwnd());
    GetClipCursor(&clip);
    EXPECT_EQ(clip.right - clip.left, GetSystemMetrics(SM_CXVIRTUALSCREEN)) << "the cursor is free again";
    EXPECT_FALSE(desk.View().IsPageIdle());
    ASSERT_TRUE(desk.WaitSettled());
    EXPECT_EQ(desk.View().GetScrollPos(), 2 * W);

    // 300 to the right springs back to page 2: 300 is not past a third.
    desk.input.Drag({100, 450}, {400, 450});
    ASSERT_TRUE(desk.WaitSettled());
    EXPECT_EQ(desk.View().GetScrollPos(), 2 * W);
    EXPECT_TRUE(desk.Opened().empty());
}

TEST_F(DesktopInput, ReleaseAfterADragNeverLaunches)
{
    Desk& desk = Open();
    // Start on empty desktop, wander over an icon and let go there.
    const POINT icon = IconPoint(0, 3);
    desk.input.Press({icon.x, 180});
    desk.input.Move({icon.x + 30, 180});
    desk.input.Move({icon.x, 180});
    desk.input.Move(icon);
    desk.input.Release(icon);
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
    desk.input.Tap(IconPoint(0, 3));
    EXPECT_TRUE(popup.IsIn()) << "a press on an icon leaves it";
    desk.input.Tap(EMPTY);
    EXPECT_FALSE(popup.IsIn());

    // A press on the title bar away from its icons clears the selection and slides it out too.
    popup.Open(POPUP_MODE_VOLUME, POINT{900, 10});
    desk.input.Tap(IconPoint(0, 3));
    desk.input.Tap({500, 10});
    EXPECT_EQ(desk.View().GetSelected(), nullptr);
    EXPECT_FALSE(desk.IconOf(1, 0)->IsSelected());
    EXPECT_FALSE(popup.IsIn());
    EXPECT_FALSE(desk.View().IsPageDragging());
}

TEST_F(DesktopInput, APressDuringTheSnapStopsItAndRightPressesAndArrowsWait)
{
    Desk& desk = Open();
    desk.input.Tap(IconPoint(1, 3));
    IconItem* selected = desk.View().GetSelected();
    ASSERT_NE(selected, nullptr);

    // Start a snap but let no tick run: the next press comes first.
    desk.input.Press(EMPTY);
    desk.input.Move({EMPTY.x - 500, EMPTY.y});
    desk.input.Release({EMPTY.x - 500, EMPTY.y});
    ASSERT_FALSE(desk.View().IsPageIdle());
    desk.input.RightPress(IconPoint(0, 3));
    EXPECT_EQ(desk.View().GetMenuTarget(), nullptr) << "a right press during the snap does nothing";
    EXPECT_FALSE(desk.input.Key(VK_LEFT));
    EXPECT_EQ(desk.View().GetScrollPos(), W + 500) << "arrow keys during the snap do nothing";

    desk.input.Press(EMPTY);
    EXPECT_TRUE(desk.View().IsPageDragging());
    EXPECT_FALSE(test::StopTimer(desk.Hwnd(), TIMER_PAGE_SNAP)) << "the snap's timer is gone";
    EXPECT_EQ(desk.View().GetScrollPos(), W + 500) << "the snap stopped where it was";
    EXPECT_FALSE(desk.View().IsPageIdle());
    desk.input.Move({EMPTY.x + 100, EMPTY.y});
    desk.input.Release({EMPTY.x + 100, EMPTY.y});
    ASSERT_TRUE(desk.WaitSettled());
    EXPECT_EQ(desk.View().GetScrollPos(), W) << "moved right and 624 short of page 2: page 1";
}

TEST_F(DesktopInput, ArrowKeysWalkColumnsAndTurnPages)
{
    Desk& desk = Open();
    CLumoraView& view = desk.View();
    auto selected = [&view, &desk](int page, int k) { return view.GetSelected() == desk.IconOf(page, k); };

    // Which icon each key selects is the selection table's (native), the
    // first steps the views' table's (icon_views_test.cpp); here the view
    // carries out the steps that turn pages.
    desk.input.Key(VK_DOWN);
    desk.input.Key(VK_RIGHT);
    ASSERT_TRUE(selected(1, 3));
    desk.input.Key(VK_DOWN);
    desk.input.Key(VK_DOWN);
    EXPECT_TRUE(selected(1, 5));

    // Right of the last column: the selection goes, the page turns.
    desk.input.Key(VK_RIGHT);
    EXPECT_EQ(view.GetSelected(), nullptr);
    EXPECT_FALSE(desk.IconOf(1, 5)->IsSelected());
    EXPECT_EQ(view.GetScrollPos(), W + 10);
    ASSERT_TRUE(desk.WaitSettled());
    EXPECT_EQ(view.GetScrollPos(), 2 * W);

    // And back.
    desk.input.Key(VK_LEFT);
    EXPECT_TRUE(selected(2, 0));
    desk.input.Key(VK_LEFT);
    ASSERT_TRUE(desk.WaitSettled());
    EXPECT_EQ(view.GetScrollPos(), W);
}

// A right press on an icon and on empty space is the views' table's.
TEST_F(DesktopInput, ARightPressOnTheTitleBarKeepsTheMenuTargetAndOneOnTheSearchBarClearsIt)
{
    Desk& desk = Open();
    CLumoraView& view = desk.View();
    desk.input.RightPress(IconPoint(4, 3));
    ASSERT_EQ(view.GetMenuTarget(), desk.IconOf(1, 4));

    desk.input.RightPress({500, 10});  // title bar
    EXPECT_EQ(view.GetMenuTarget(), desk.IconOf(1, 4));
    EXPECT_EQ(view.GetSelected(), desk.IconOf(1, 4));

    desk.input.RightPress({450, 120});  // the search-bar picture
    EXPECT_EQ(view.GetMenuTarget(), nullptr);
    EXPECT_EQ(view.GetSelected(), nullptr);
}

TEST_F(DesktopInput, RightPressOnAFullPageKeepsTheSelection)
{
    Desk& desk = Open([](DesktopFixture& f) { f.icons[1] = Icons(18); });
    desk.input.Tap(IconPoint(17, 3));
    desk.input.RightPress({950, 200});
    EXPECT_EQ(desk.View().GetSelected(), desk.IconOf(1, 17));
    EXPECT_EQ(desk.View().GetMenuTarget(), nullptr);
}

TEST_F(DesktopInput, SearchBoxShowsOverItsPlaceOnTheHomePageAndAHandOverIcons)
{
    Desk& desk = Open();
    HWND box = SearchBox(desk);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(IsWindowVisible(box));

    desk.input.Hover({300, 300});
    EXPECT_FALSE(IsWindowVisible(box));
    desk.input.Hover({500, 120});  // inside (410, 105, 590, 135)
    EXPECT_TRUE(IsWindowVisible(box));
    desk.input.Press(EMPTY);
    EXPECT_FALSE(IsWindowVisible(box)) << "a press elsewhere hides it";
    desk.input.Release(EMPTY);
    desk.input.Hover({500, 120});
    desk.input.RightPress(EMPTY);
    EXPECT_FALSE(IsWindowVisible(box));

    // Shown on the home page, then the arrow keys turn the page: it goes with the home page.
    desk.input.Hover({500, 120});
    ASSERT_TRUE(IsWindowVisible(box));
    for (int k : {0, 3, 6}) {
        desk.input.Key(VK_RIGHT);
        ASSERT_EQ(desk.View().GetSelected(), desk.IconOf(1, k));
    }
    desk.input.Key(VK_RIGHT);
    EXPECT_FALSE(IsWindowVisible(box)) << "hidden as the turn starts";
    ASSERT_TRUE(desk.WaitSettled());
    EXPECT_FALSE(IsWindowVisible(box));

    // Not on another page.
    desk.input.Key(VK_RIGHT);
    desk.input.Key(VK_RIGHT);
    desk.input.Key(VK_RIGHT);
    desk.input.Key(VK_RIGHT);
    ASSERT_TRUE(desk.WaitSettled());
    ASSERT_EQ(desk.View().GetScrollPos(), 2 * W);
    desk.input.Hover({500, 120});
    EXPECT_FALSE(IsWindowVisible(box));

    // The hand over an icon.
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    desk.input.Hover(IconPoint(1, 4));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    desk.input.Hover(EMPTY);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

TEST_F(DesktopInput, EnterInTheSearchBoxOpensTheEncodedAddress)
{
    Desk& desk = Open();
    desk.input.Tap(IconPoint(0, 3));
    const size_t before = desk.Opened().size();
    HWND box = SearchBox(desk);
    SetWindowTextW(box, L"c# & c++ \u5929\u6c14");

    EXPECT_FALSE(desk.input.Key(VK_LEFT, box)) << "arrow keys in the box are the box's";
    EXPECT_EQ(desk.View().GetSelected(), desk.IconOf(1, 0));
    EXPECT_TRUE(desk.input.Key(VK_RETURN, box));
    ASSERT_EQ(desk.Opened().size(), before + 1);
    EXPECT_EQ(desk.Opened().back(), L"|" + std::wstring(SearchUrlBase) +
                                        L"c%23%20%26%20c%2B%2B%20%E5%A4%A9%E6%B0%94||" +
                                        std::to_wstring(SW_SHOWNORMAL));
    EXPECT_EQ(desk.Shell().owners.back(), desk.Hwnd()) << "the shell's dialogs get the view as parent";
    EXPECT_EQ(desk.Shell().owners.front(), nullptr) << "an icon launches with no owner";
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
    desk.input.Tap(IconPoint(0, 3));
    ASSERT_TRUE(test::PumpUntil([&] { return !ReadLaunches(log).empty(); }, 20000));
    auto lines = ReadLaunches(log);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_GE(lines[0].size(), 2u);
    EXPECT_EQ(_wcsicmp(lines[0][0].c_str(), recorder.c_str()), 0) << lines[0][0];
    const std::wstring params = L" --page 2 \"two words\"";
    ASSERT_GE(lines[0][1].size(), params.size());
    EXPECT_EQ(lines[0][1].substr(lines[0][1].size() - params.size()), params) << lines[0][1];

    // The web search through the prefix's https handler, which is the recorder too.
    SetWindowTextW(SearchBox(desk), L"a&b #1");
    EXPECT_TRUE(desk.input.Key(VK_RETURN, SearchBox(desk)));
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
