// The volume and brightness pop-up as the desktop view makes and slides it.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "desktop/lumora_view_win.h"
#include "desktop_fixture.h"
#include "res/resource.h"
#include "stand_ins.h"
#include "win_test_util.h"

namespace lumora {
namespace {

TEST(ViewPopup, MadeParkedAndSlidByTheViewsTimer)
{
    ASSERT_GT(mixerGetNumDevs(), 0u) << "no mixer: the tests need a sound server (tools/session.sh)";
    test::EnsureGdiplus();
    test::DesktopFixture fixture;
    ASSERT_TRUE(fixture.Write());
    test::MemoryEc ec;
    test::RecordingShell shell;
    SharedPictures pictures;
    AppContext context{fixture.GetFolders(), ec, shell, pictures};
    test::StandInParent host;
    ASSERT_TRUE(host.Create(RECT{0, 0, 1024, 600}));
    auto view = std::make_unique<CLumoraView>(context);
    ASSERT_TRUE(view->Create(host.GetSafeHwnd(), RECT{0, 0, 1024, 600}));
    view->OnInitialUpdate();
    view->CompleteStartup();

    CVolAndScreenProgressDlg& popup = view->Popup();
    HWND hwnd = popup.GetSafeHwnd();
    ASSERT_NE(hwnd, nullptr);
    auto left = [hwnd] {
        RECT rc;
        GetWindowRect(hwnd, &rc);
        return rc;
    };
    EXPECT_EQ(left().left, 1024);
    EXPECT_EQ(left().top, test::look::TITLE_HEIGHT + 2);
    EXPECT_FALSE(IsWindowVisible(hwnd));

    popup.Open(POPUP_MODE_VOLUME, POINT{700, 10});
    // The pop-up fits between the press at 700 and the view's right edge at 1024, so it rests with
    // its left edge at the press.
    ASSERT_TRUE(test::PumpUntil([&] { return left().left == 700; }));
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(hwnd, IDC_MUTE)));

    popup.SlideOut();
    ASSERT_TRUE(test::PumpUntil([&] { return !IsWindowVisible(hwnd); }));
    EXPECT_FALSE(popup.IsIn());
    view.reset();
}

}  // namespace
}  // namespace lumora
