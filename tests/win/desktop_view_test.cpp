// The desktop view in a real window: construction from a small installation,
// start page, layout on screen and the pixels of every layer read back.
#include <windows.h>

#include <gtest/gtest.h>
#include <psapi.h>

#include <memory>

#include "desktop/desktop_canvas.h"
#include "desktop/lumora_view_win.h"
#include "desktop_fixture.h"
#include "desktop_screen.h"
#include "home/icon_rules.h"
#include "home/shared_pictures_win.h"
#include "picture_loading.h"
#include "win_test_util.h"

namespace lumora {
namespace {

using test::DesktopFixture;
using test::FixtureIcon;
namespace look = test::look;

using test::Rgb;
using test::ViewOnScreen;

// Five icons on page 0, two on the home page 1, none on page 2.
void ThreePages(DesktopFixture& f)
{
    f.pages = 3;
    f.icons = {{FixtureIcon{}, FixtureIcon{}, FixtureIcon{}, FixtureIcon{}, FixtureIcon{}},
               {FixtureIcon{}, FixtureIcon{L"icon.png", L"Calculators"}},
               {}};
}

TEST(DesktopView, StartPageIsLimitedToTheLastPage)
{
    test::EnsureGdiplus();
    const struct {
        int pages;
        int logon;
        int position;
    } cases[] = {{3, 2, 2048}, {2, 2, 1024}, {3, 7, 2048}, {3, 2097152, 2048}, {3, -1, 0}, {1, 0, 0}};
    for (const auto& c : cases) {
        DesktopFixture f;
        f.pages = c.pages;
        f.logon = c.logon;
        ASSERT_TRUE(f.Write());
        ViewOnScreen screen(f);
        EXPECT_EQ(screen.View().GetScrollPos(), c.position) << c.pages << " pages, logon " << c.logon;
        EXPECT_EQ(screen.View().GetHomePage(), c.pages / 2);
        int min = -1, max = -1;
        screen.View().GetScrollRange(min, max);
        EXPECT_EQ(max, c.pages * 1024 - 1);
        EXPECT_EQ(screen.Pictures().Wallpapers().size(), static_cast<size_t>(c.pages));
    }
}

TEST(DesktopView, TheTitleBarShowsTheGivenClock)
{
    test::EnsureGdiplus();
    DesktopFixture f;
    ThreePages(f);
    ASSERT_TRUE(f.Write());
    test::SetClock clock;
    clock.now = 1'800'000'000;
    clock.local = LocalTime{2027, 1, 15, 8, 30, 5};
    ViewOnScreen screen(f, nullptr, &clock);
    const int titleHeight = screen.Pictures().TitleBar().Height();
    auto strip = [&] {
        auto px = screen.Capture();
        px.resize(static_cast<size_t>(screen.View().GetClientRect().right) * titleHeight);
        return px;
    };
    const auto before = strip();
    EXPECT_EQ(strip(), before);
    // A minute later by the given clock the poll repaints the new time.
    clock.now += 60;
    clock.local.minute = 31;
    EXPECT_TRUE(test::PumpUntil([&] { return strip() != before; }, 10000));
}

TEST(DesktopView, ViewsShareTheOwnersPictures)
{
    test::EnsureGdiplus();
    DesktopFixture f;
    ThreePages(f);
    ASSERT_TRUE(f.Write());
    test::MemoryEc ec;
    test::RecordingShell shell;
    SharedPictures pictures;
    const AppContext context{f.GetFolders(), ec, shell, pictures};
    ASSERT_EQ(test::LoadEveryPicture(context.folders, pictures), L"");
    const CPicture* wallpaper = pictures.Wallpapers().front().get();
    {
        // A view over the filled set loads none of it again, and takes nothing with it.
        CLumoraView view(context);
        EXPECT_EQ(view.FirstWallpaperSize().cx, wallpaper->Width());
        EXPECT_EQ(pictures.Wallpapers().size(), 3u);
        EXPECT_EQ(pictures.Wallpapers().front().get(), wallpaper);
    }
    EXPECT_FALSE(wallpaper->IsNull());
    EXPECT_FALSE(pictures.TitleBar().IsNull());
    EXPECT_FALSE(pictures.SearchBar().IsNull());
}

size_t CommittedBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    return counters.PagefileUsage;
}

TEST(DesktopView, DestroyingTheViewGivesEverythingBack)
{
    test::EnsureGdiplus();
    DesktopFixture f;
    ThreePages(f);
    ASSERT_TRUE(f.Write());
    auto cycle = [&f] {
        ViewOnScreen screen(f);
        screen.View().GetPages()[0][1]->SetSelected(1);
        screen.View().RefreshIcons();
        screen.View().SetScrollPos(1500);  // two pages built and a third beside them
        (void)screen.Capture();
    };
    cycle();  // the first one sets up what stays (classes, fonts, caches of the system)
    const size_t before = CommittedBytes();
    for (int i = 0; i < 3; ++i)
        cycle();
    // One view holds some 30 MB of pictures and pages: a leak of any of them shows.
    EXPECT_LT(CommittedBytes(), before + 2 * 1024 * 1024);
}

TEST(DesktopView, SearchBoxMadeHiddenJustAfterTheFirstPaint)
{
    test::EnsureGdiplus();
    DesktopFixture f;
    ThreePages(f);
    ASSERT_TRUE(f.Write());
    ViewOnScreen screen(f);
    screen.View().CompleteStartup();
    HWND edit = GetDlgItem(screen.View().GetSafeHwnd(), SEARCH_EDIT_ID);
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(IsWindowVisible(edit));
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(edit, GWL_STYLE)) & 0x50010080u, 0x40010080u);  // all but WS_VISIBLE
    RECT rc;
    GetWindowRect(edit, &rc);
    EXPECT_EQ(rc.left, 410);
    EXPECT_EQ(rc.bottom, 135);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0));
    LOGFONTW lf{};
    ASSERT_TRUE(GetObjectW(font, sizeof(lf), &lf));
    EXPECT_EQ(lf.lfHeight, -16);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_STREQ(lf.lfFaceName, L"Arial");
}

TEST(DesktopView, LayersShowThroughTheirKeys)
{
    test::EnsureGdiplus();
    DesktopFixture f;
    ThreePages(f);
    f.logon = 0;
    ASSERT_TRUE(f.Write());
    ViewOnScreen screen(f);

    // A status item: white is transparent, anything else covers the title bar.
    CPicture status;
    ASSERT_TRUE(status.Create(20, 20, RGB(255, 255, 255)));
    for (int y = 0; y < 20; ++y)
        for (int x = 10; x < 20; ++x)
            status.Pixels()[y * 20 + x] = 0xFF800000;
    screen.View().AddStatusItem([&status] { return &status; }, Rect{900, 0, 920, 20});
    screen.View().InvalidateStatus();

    const auto px = screen.Capture();
    const uint32_t wall0 = Rgb(look::Wallpaper(0));
    // Icon k = 0 of page 0 at (86, 120), k = 4 at the top of the second column.
    for (const Point icon : {Point{86, 120}, Point{86 + 146, 120}}) {
        EXPECT_EQ(screen.At(px, icon.x + 40, icon.y + 40), Rgb(look::ICON));
        EXPECT_EQ(screen.At(px, icon.x + 25, icon.y + 25), wall0);  // key-coloured icon pixel
        EXPECT_EQ(screen.At(px, icon.x + 2, icon.y + 2), wall0);    // fully transparent pixel
    }
    EXPECT_EQ(screen.At(px, 86 + 40, 120 + 120 + 40), Rgb(look::ICON));  // rows 120 apart
    EXPECT_EQ(screen.At(px, 86 + 146 + 40, 120 + 120 + 40), wall0);      // five icons only

    EXPECT_EQ(screen.At(px, 50, 25), Rgb(look::TITLE));
    EXPECT_EQ(screen.At(px, 105, 15), wall0);             // key-coloured title-bar pixel
    EXPECT_EQ(screen.At(px, 905, 10), Rgb(look::TITLE));  // white status pixel
    EXPECT_EQ(screen.At(px, 915, 10), 0x800000u);         // coloured status pixel
    EXPECT_EQ(screen.At(px, 510, 310), 0xCCCCCCu);        // a key-coloured wallpaper pixel shows
    EXPECT_EQ(screen.At(px, 500, 120), wall0);            // no search bar off the home page

    // The clock: its colour in the title bar, around the middle.
    bool clock = false;
    for (int y = 5; y < look::TITLE_HEIGHT && !clock; ++y)
        for (int x = 512 - 150; x < 512 + 150 && !clock; ++x)
            clock = screen.At(px, x, y) == 0xFABA1Fu;
    EXPECT_TRUE(clock);
}

TEST(DesktopView, HomePageShowsTheSearchBarAndThreeRows)
{
    test::EnsureGdiplus();
    DesktopFixture f;
    ThreePages(f);
    f.logon = 1;
    ASSERT_TRUE(f.Write());
    ViewOnScreen screen(f);
    const auto px = screen.Capture();
    EXPECT_EQ(screen.At(px, 450, 120), Rgb(look::SEARCH_BAR));
    EXPECT_EQ(screen.At(px, 86 + 40, 240 + 40), Rgb(look::ICON));
    EXPECT_EQ(screen.At(px, 86 + 40, 360 + 40), Rgb(look::ICON));
}

TEST(DesktopView, SelectionDrawsTheHighlightAndMendsOnlyWhatChanged)
{
    test::EnsureGdiplus();
    DesktopFixture f;
    ThreePages(f);
    ASSERT_TRUE(f.Write());
    std::vector<uint32_t> mended;
    {
        ViewOnScreen screen(f);
        auto& icons = screen.View().GetPages()[0];
        icons[0]->SetSelected(1);
        screen.View().RefreshIcons();
        (void)screen.Capture();
        // Move the selection: the old highlight goes, the new one comes.
        icons[0]->SetSelected(0);
        icons[1]->SetSelected(1);
        screen.View().RefreshIcons();
        mended = screen.Capture();

        const Rect hi = HighlightRect(icons[1]->GetRect(), icons[1]->GetCaptionRect(), 1);
        EXPECT_EQ(screen.At(mended, hi.left + 4, hi.top + 20), 0xFF6317u);           // SELECTED_FILL
        EXPECT_EQ(screen.At(mended, hi.left, (hi.top + hi.bottom) / 2), 0x000000u);  // outline
        EXPECT_EQ(screen.At(mended, 86 + 40, 240 + 40), Rgb(look::ICON_SEL));        // the selected picture
        EXPECT_EQ(screen.At(mended, 86 + 40, 120 + 40), Rgb(look::ICON));
    }
    // The same pixels as a view that starts with that selection.
    ViewOnScreen fresh(f);
    fresh.View().GetPages()[0][1]->SetSelected(1);
    fresh.View().RefreshIcons();
    fresh.View().InvalidatePageIcons(0);
    const auto full = fresh.Capture();
    ASSERT_EQ(full.size(), mended.size());
    size_t differ = 0;
    for (size_t i = 0; i < full.size(); ++i)
        differ += full[i] != mended[i];
    EXPECT_EQ(differ, 0u);
}

// The selected pictures load after the first paint; one selected before
// start-up has got to it shows all the same, on a page built already or not.
TEST(DesktopView, AnIconSelectedWhileThePicturesLoadShowsItsSelectedPicture)
{
    test::EnsureGdiplus();
    DesktopFixture f;
    // The start page last: its selected pictures come after everything else.
    f.pages = 9;
    f.logon = 8;
    f.icons.assign(9, std::vector<FixtureIcon>(24));
    ASSERT_TRUE(f.Write());
    ViewOnScreen screen(f);
    auto& pages = screen.View().GetPages();
    const auto shown = [&](int page) {
        const Rect picture = pages[page][0]->GetImageRect();
        return screen.At(screen.Capture(), picture.left - page * look::W + 30, picture.top + 40);
    };
    pages[8][0]->SetSelected(1);
    screen.View().RefreshIcons();
    EXPECT_EQ(shown(8), Rgb(look::ICON_SEL));

    // A page not built yet builds with the selection it has.
    pages[8][0]->SetSelected(0);
    pages[7][0]->SetSelected(1);
    screen.View().SetScrollPos(7 * look::W);
    EXPECT_EQ(shown(7), Rgb(look::ICON_SEL));
}

TEST(DesktopView, ScrollingShowsTheNextPageOpaquely)
{
    test::EnsureGdiplus();
    DesktopFixture f;
    ThreePages(f);
    ASSERT_TRUE(f.Write());
    ViewOnScreen screen(f);
    (void)screen.Capture();
    screen.View().SetScrollPos(1024 + 300);
    const auto px = screen.Capture();
    EXPECT_EQ(screen.At(px, 10, 300), Rgb(look::Wallpaper(1)));
    EXPECT_EQ(screen.At(px, 1000, 300), Rgb(look::Wallpaper(2)));
    EXPECT_EQ(screen.At(px, 210, 310), 0xCCCCCCu);       // page 1's key-coloured block at 500 - 300
    EXPECT_EQ(screen.At(px, 50, 25), Rgb(look::TITLE));  // the title bar stays at the window's left
}

TEST(DesktopView, IconLaunchesWithTheVerbOpen)
{
    test::EnsureGdiplus();
    DesktopFixture f;
    ThreePages(f);
    ASSERT_TRUE(f.Write());
    ViewOnScreen screen(f);
    screen.View().GetPages()[1][1]->LaunchIcon(screen.Shell());
    ASSERT_EQ(screen.Shell().opened.size(), 1u);
    EXPECT_EQ(screen.Shell().opened[0], L"open|notepad.exe||1");
}

}  // namespace
}  // namespace lumora
