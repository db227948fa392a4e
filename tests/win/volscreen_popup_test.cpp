// The volume and brightness pop-up under Wine, against the simulated
// controller (its registers in a file beside a private copy of the driver)
// and the session's real mixer (tools/session.sh runs a sound server).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "input_harness.h"
#include "res/resource.h"
#include "stand_ins.h"
#include "status/ec_driver_win.h"
#include "status/volscreen_popup_win.h"
#include "win_test_util.h"

using namespace lumora;

namespace {

constexpr int PAGE_WIDTH = 800;
constexpr int TITLE_HEIGHT = 40;

// The simulated driver copied into a folder of its own, with its register file.
class PrivateController {
public:
    explicit PrivateController(uint16_t brightness)
    {
        const std::wstring dll = m_dir / L"ecdriver.dll";
        EXPECT_TRUE(CopyFileW((test::ProgramFolder() + L"ecdriver.dll").c_str(), dll.c_str(), FALSE));
        EXPECT_EQ(m_driver.Load(dll.c_str()), CEcDriver::LoadResult::Loaded);
        m_driver.Write(EC_BRIGHTNESS, brightness);
    }
    ~PrivateController() { m_driver.Free(); }
    CEcDriver& Driver() { return m_driver; }

private:
    test::TempDir m_dir;
    CEcDriver m_driver;
};

class PopupTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_GT(mixerGetNumDevs(), 0u) << "no mixer: the tests need a sound server (tools/session.sh)";
        ASSERT_TRUE(view.created);
        popup = std::make_unique<CVolAndScreenProgressDlg>(controller.Driver());
        view.popup = popup.get();
        ASSERT_TRUE(popup->Create(view.GetSafeHwnd(), PAGE_WIDTH, TITLE_HEIGHT));
    }
    void TearDown() override
    {
        view.popup = nullptr;
        popup.reset();
    }

    RECT PopupRect() const
    {
        RECT rc{};
        GetWindowRect(popup->GetSafeHwnd(), &rc);
        return rc;
    }

    // Slides the pop-up in to `pressX` and waits until it has come to rest.
    void SlideInTo(int mode, int pressX)
    {
        popup->Open(mode, POINT{pressX, 10});
        ASSERT_TRUE(IsWindowVisible(popup->GetSafeHwnd()));
        const int width = PopupRect().right - PopupRect().left;
        const int rest = std::min(pressX, PAGE_WIDTH - width);
        ASSERT_TRUE(test::PumpUntil([&] { return PopupRect().left == rest; }));
    }

    // A click on the slider's channel under the place of `pos`.
    static void ClickAt(CXScrollBar& slider, int pos, int span)
    {
        const XScrollCore& core = slider.Core();
        const double travel = core.Travel();
        const int x = static_cast<int>(pos * travel / span + 0.5) + core.m_nThumbWidth + core.m_nThumbWidth / 2;
        test::InputHarness(slider.GetSafeHwnd()).Tap({x, core.m_rectClient.Height() / 2});
    }

    test::MixerState mixerState;
    PrivateController controller{57};
    test::PopupViewStandIn view{RECT{0, 0, PAGE_WIDTH, 480}};
    std::unique_ptr<CVolAndScreenProgressDlg> popup;
};

TEST_F(PopupTest, CreatedParkedAndHiddenPastTheRightEdge)
{
    const RECT rc = PopupRect();
    EXPECT_EQ(rc.left, PAGE_WIDTH);
    EXPECT_EQ(rc.top, TITLE_HEIGHT + 2);
    EXPECT_FALSE(IsWindowVisible(popup->GetSafeHwnd()));
    EXPECT_FALSE(popup->IsIn());
    EXPECT_GT(rc.right - rc.left, 100) << "123 dialog units";
}

TEST_F(PopupTest, BrightnessRegisterShowsStepsAndSliderWritesTimesTen)
{
    CXScrollBar& slider = popup->BrightnessSlider();
    EXPECT_EQ(slider.GetPos(), 5) << "register 57";
    SlideInTo(POPUP_MODE_BRIGHTNESS, 500);
    EXPECT_TRUE(IsWindowVisible(slider.GetSafeHwnd()));
    EXPECT_FALSE(IsWindowVisible(popup->VolumeSlider().GetSafeHwnd()));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(popup->GetSafeHwnd(), IDC_MUTE)));

    ClickAt(slider, 7, 10);
    EXPECT_EQ(slider.GetPos(), 7);
    EXPECT_EQ(controller.Driver().Read(EC_BRIGHTNESS), 70);

    // Changed elsewhere: the slider follows while the pop-up is in.
    controller.Driver().Write(EC_BRIGHTNESS, 30);
    EXPECT_TRUE(test::PumpUntil([&] { return slider.GetPos() == 3; }, 3000));
}

TEST_F(PopupTest, SlidesToThePressOrFlushRightAndOutAgain)
{
    SlideInTo(POPUP_MODE_VOLUME, 780);  // does not fit: rests flush right
    const RECT in = PopupRect();
    EXPECT_EQ(in.right, PAGE_WIDTH);
    EXPECT_EQ(in.top, TITLE_HEIGHT + 2);
    EXPECT_TRUE(IsWindowVisible(popup->VolumeSlider().GetSafeHwnd()));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(popup->GetSafeHwnd(), IDC_MUTE)));
    EXPECT_EQ(GetFocus(), popup->VolumeSlider().GetSafeHwnd());

    // Opening again, in the other mode, starts over from the edge, and keys go
    // to the slider that shows rather than the hidden one.
    popup->Open(POPUP_MODE_BRIGHTNESS, POINT{300, 10});
    EXPECT_EQ(PopupRect().left, PAGE_WIDTH);
    EXPECT_EQ(GetFocus(), popup->BrightnessSlider().GetSafeHwnd());
    ASSERT_TRUE(test::PumpUntil([&] { return PopupRect().left == 300; }));
    EXPECT_EQ(popup->Mode(), POPUP_MODE_BRIGHTNESS);

    popup->SlideOut();
    EXPECT_FALSE(popup->IsIn());
    ASSERT_TRUE(test::PumpUntil([&] { return !IsWindowVisible(popup->GetSafeHwnd()); }));
    EXPECT_GE(PopupRect().left, PAGE_WIDTH - 60) << "hidden on its last step, not moved past the edge";
}

TEST_F(PopupTest, MuteBoxSwitchesTheMixer)
{
    SlideInTo(POPUP_MODE_VOLUME, 500);
    HWND box = GetDlgItem(popup->GetSafeHwnd(), IDC_MUTE);
    const bool muted = CMixer().IsLineMuted(MIXER_LINE_SPEAKERS);
    EXPECT_EQ(IsDlgButtonChecked(popup->GetSafeHwnd(), IDC_MUTE) == BST_CHECKED, muted);
    SendMessageW(box, BM_CLICK, 0, 0);
    EXPECT_EQ(CMixer().IsLineMuted(MIXER_LINE_SPEAKERS), !muted);
    SendMessageW(box, BM_CLICK, 0, 0);
    EXPECT_EQ(CMixer().IsLineMuted(MIXER_LINE_SPEAKERS), muted);

    // Muted elsewhere: the box follows.
    CVolumeOutMaster other;
    if (muted)
        other.SwitchOn();
    else
        other.SwitchOff();
    EXPECT_TRUE(test::PumpUntil(
        [&] { return (IsDlgButtonChecked(popup->GetSafeHwnd(), IDC_MUTE) == BST_CHECKED) == !muted; }, 3000));
}

TEST_F(PopupTest, VolumeFollowsTheMixerBothWays)
{
    CXScrollBar& slider = popup->VolumeSlider();
    CVolumeOutMaster other;
    ASSERT_TRUE(other.IsUsable());
    EXPECT_EQ(slider.GetPos(), other.GetLevel());
    SlideInTo(POPUP_MODE_VOLUME, 500);

    const int span = other.GetHighest() - other.GetLowest();
    const int step = test::MixerStep(other.GetLowest(), other.GetHighest(), other.GetStepCount());
    ClickAt(slider, span / 4, span);
    const int placed = slider.GetPos();
    EXPECT_NEAR(placed, span / 4, span / 50);
    EXPECT_NEAR(other.GetLevel(), placed, step) << "the mixer keeps the level within one of its steps";

    // The mixer's rounding is no change from elsewhere: the thumb stays put.
    test::InputHarness(popup->GetSafeHwnd()).Tick(TIMER_POPUP_SYNC);
    EXPECT_EQ(slider.GetPos(), placed);

    const int elsewhere = other.GetLevel() < span / 2 ? span * 3 / 4 : span / 8;
    other.SetLevel(static_cast<uint32_t>(elsewhere));
    EXPECT_TRUE(test::PumpUntil([&] { return slider.GetPos() == other.GetLevel(); }, 3000));
    EXPECT_NEAR(slider.GetPos(), elsewhere, span / 100);
}

// Over an output endpoint whose level can be set, as from Vista on: the slider
// and the mute box act on the endpoint and follow it.
class EndpointPopupTest : public PopupTest {
protected:
    void SetUp() override
    {
        endpoint.level = 0.25f;
        endpoint.muted = TRUE;
        VolumeApi api;
        api.openEndpoint = endpoint.Opener();
        popup = std::make_unique<CVolAndScreenProgressDlg>(controller.Driver(), api);
        view.popup = popup.get();
        ASSERT_TRUE(popup->Create(view.GetSafeHwnd(), PAGE_WIDTH, TITLE_HEIGHT));
    }
    bool BoxChecked() const { return IsDlgButtonChecked(popup->GetSafeHwnd(), IDC_MUTE) == BST_CHECKED; }

    test::StandInEndpoint endpoint;
};

TEST_F(EndpointPopupTest, SliderAndMuteBoxActOnTheEndpointAndFollowIt)
{
    const bool mixerMuted = CMixer().IsLineMuted(MIXER_LINE_SPEAKERS);
    CXScrollBar& slider = popup->VolumeSlider();
    EXPECT_EQ(slider.GetPos(), 16384);
    EXPECT_TRUE(BoxChecked());
    SlideInTo(POPUP_MODE_VOLUME, 500);

    ClickAt(slider, 65535 * 3 / 4, 65535);
    EXPECT_NE(slider.GetPos(), 16384);
    EXPECT_EQ(std::lround(endpoint.level * 65535), slider.GetPos());

    HWND box = GetDlgItem(popup->GetSafeHwnd(), IDC_MUTE);
    SendMessageW(box, BM_CLICK, 0, 0);
    EXPECT_FALSE(endpoint.muted);
    SendMessageW(box, BM_CLICK, 0, 0);
    EXPECT_TRUE(endpoint.muted);
    EXPECT_EQ(CMixer().IsLineMuted(MIXER_LINE_SPEAKERS), mixerMuted) << "the session's mixer is left alone";

    // Changed elsewhere: both follow while the pop-up is in.
    endpoint.level = 0.5f;
    endpoint.muted = FALSE;
    EXPECT_TRUE(test::PumpUntil([&] { return slider.GetPos() == 32768 && !BoxChecked(); }, 3000));

    TearDown();
    EXPECT_EQ(endpoint.references.load(), 0);
}

// The message box the pop-up shows when there is no volume control, answered
// from a timer of the thread, which its modal loop runs.
std::wstring g_boxText;

void CALLBACK AnswerWarning(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND box = FindWindowW(L"#32770", L"警告");
    if (!box)
        return;
    wchar_t text[256] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 256);
    g_boxText = text;
    KillTimer(nullptr, timer);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

TEST(PopupWithoutMixer, WarnsAndKeepsTheBrightnessSlider)
{
    PrivateController controller(57);
    test::PopupViewStandIn view{RECT{0, 0, PAGE_WIDTH, 480}};
    ASSERT_TRUE(view.created);
    CVolAndScreenProgressDlg popup(controller.Driver(), test::MixerWithoutDevices());
    view.popup = &popup;
    g_boxText.clear();
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, AnswerWarning);
    ASSERT_TRUE(popup.Create(view.GetSafeHwnd(), PAGE_WIDTH, TITLE_HEIGHT));
    KillTimer(nullptr, timer);
    EXPECT_EQ(g_boxText, L"音量控制单元加载错误");

    popup.Open(POPUP_MODE_BRIGHTNESS, POINT{500, 10});
    ASSERT_TRUE(test::PumpUntil([&] {
        RECT rc;
        GetWindowRect(popup.GetSafeHwnd(), &rc);
        return rc.left == 500;
    }));
    // The step from the register came only from the sync; the slider still writes.
    EXPECT_TRUE(test::PumpUntil([&] { return popup.BrightnessSlider().GetPos() == 5; }, 3000));
    EXPECT_EQ(GetFocus(), popup.BrightnessSlider().GetSafeHwnd());
    EXPECT_TRUE(test::InputHarness(popup.BrightnessSlider().GetSafeHwnd()).Key(VK_RIGHT));
    EXPECT_EQ(controller.Driver().Read(EC_BRIGHTNESS), 60);
    view.popup = nullptr;
}

}  // namespace
