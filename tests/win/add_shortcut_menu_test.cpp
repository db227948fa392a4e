// The add/delete menu on real windows: what it sends its owner, the warning
// for a file that is gone, the highlight, and hiding on focus loss.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/picture_win.h"
#include "input_harness.h"
#include "shortcut/add_shortcut_menu_win.h"
#include "shortcut/icon_picture_win.h"
#include "shortcut_fixture.h"
#include "stand_ins.h"

namespace lumora {
namespace {

using Dialog = test::StandInFileDialog;

// One plain colour for each picture, so a single pixel tells which one is on show.
constexpr uint32_t ADD_ON = 0xFF0000, ADD_OFF = 0x00FF00, DELETE_ON = 0x0000FF, DELETE_OFF = 0xFFFF00;
COLORREF Ref(uint32_t rgb)
{
    // COLORREF keeps red in the low byte, the reverse of these 0xRRGGBB values.
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::EnsureGdiplus();
        ASSERT_TRUE(m_owner.Create(RECT{0, 0, 300, 200}));
        ASSERT_TRUE(m_addOn.Create(40, 20, Ref(ADD_ON)) && m_addOff.Create(40, 20, Ref(ADD_OFF)) &&
                    m_deleteOn.Create(40, 20, Ref(DELETE_ON)) && m_deleteOff.Create(40, 20, Ref(DELETE_OFF)));
        m_menu = std::make_unique<CAddShortCutMenu>(m_owner.GetSafeHwnd(),
                                                    MenuPictures{&m_addOn, &m_addOff, &m_deleteOn, &m_deleteOff},
                                                    &test::StandInFileDialog::Choose);
        ASSERT_TRUE(m_menu->Create());
        EXPECT_FALSE(IsWindowVisible(Menu()));
        test::StandInFileDialog::Reset();
    }
    void TearDown() override
    {
        // The menu goes before the window it was given as owner and before the pictures whose
        // addresses it was given.
        m_menu.reset();
        m_owner.DestroyWindow();
    }

    HWND Menu() { return m_menu->GetSafeHwnd(); }
    void Show(int mode, int readOnly)
    {
        // The mode comes first, so the menu appears with the right picture. UpdateWindow then
        // paints at once instead of waiting for a message loop, and the pixels can be read
        // straight away.
        m_menu->SetMode(mode, readOnly);
        m_menu->ShowAt(Rect{50, 60, 130, 90});
        UpdateWindow(Menu());
    }
    // The middle of the 80 x 30 menu. The pictures are 40 wide, so column 40 shows their colour
    // only when they are stretched.
    uint32_t Colour() { return test::CaptureClient(Menu()).At(40, 15); }
    // The menu acts on the press.
    void Tap() { test::InputHarness(Menu()).Press({10, 10}); }
    void Hover(int x) { test::InputHarness(Menu()).Hover({x, 10}); }

    test::RecordingMenuOwner m_owner;
    CPicture m_addOn, m_addOff, m_deleteOn, m_deleteOff;
    std::unique_ptr<CAddShortCutMenu> m_menu;
};

TEST_F(MenuTest, AddSendsTheChosenProgramAndCloses)
{
    Show(MENU_ADD, 0);
    RECT rc{};
    GetWindowRect(Menu(), &rc);
    EXPECT_EQ(Rect({rc.left, rc.top, rc.right, rc.bottom}), (Rect{50, 60, 130, 90}));
    EXPECT_EQ(Colour(), ADD_OFF);  // stretched over the whole menu
    // The highlight follows the pointer and holds it until it leaves.
    Hover(10);
    EXPECT_TRUE(m_menu->IsHover());
    EXPECT_EQ(GetCapture(), Menu());
    EXPECT_EQ(Colour(), ADD_ON);
    // 100 lies outside the 80 wide menu. With a real pointer such a move reaches the menu only
    // through the capture, and without it the highlight would stay lit.
    Hover(100);
    EXPECT_FALSE(m_menu->IsHover());
    EXPECT_NE(GetCapture(), Menu());
    EXPECT_EQ(Colour(), ADD_OFF);

    Dialog::chosen = test::NOTEPAD_EXE;
    Tap();
    EXPECT_EQ(Dialog::asked, 1);
    EXPECT_EQ(m_owner.received, (std::vector<std::wstring>{L"add " + std::wstring(test::NOTEPAD_EXE)}));
    EXPECT_FALSE(IsWindowVisible(Menu()));
}

TEST_F(MenuTest, AFileThatIsGoneIsReportedAndTheMenuStays)
{
    Show(MENU_ADD, 0);
    test::TempDir dir;
    Dialog::chosen = dir / L"deleted before confirming.exe";
    {
        // A message box is modal and would hold the test up, so the catcher has to be in place
        // before the tap.
        test::MessageBoxCatcher boxes;
        Tap();
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, L"输入的文件不存在,请确认!");
        EXPECT_EQ(boxes.Boxes()[0].caption, L"文件不存在");
    }
    EXPECT_TRUE(m_owner.received.empty());
    EXPECT_TRUE(IsWindowVisible(Menu()));
    // A cancelled dialog changes nothing either.
    Dialog::chosen.clear();
    Tap();
    EXPECT_EQ(Dialog::asked, 2);
    EXPECT_TRUE(m_owner.received.empty());
    EXPECT_TRUE(IsWindowVisible(Menu()));
}

TEST_F(MenuTest, DeleteSendsEvenForAReadOnlyTargetWhoseButtonNeverLights)
{
    Show(MENU_DELETE, 1);
    EXPECT_EQ(Colour(), DELETE_OFF);
    Hover(10);
    EXPECT_FALSE(m_menu->IsHover());
    EXPECT_NE(GetCapture(), Menu());
    EXPECT_EQ(Colour(), DELETE_OFF);
    Tap();
    // The flag keeps the button dark but does not stop the press, so an owner that must protect a
    // read-only target has to check for itself.
    EXPECT_EQ(m_owner.received, (std::vector<std::wstring>{L"delete"}));
    EXPECT_FALSE(IsWindowVisible(Menu()));
    EXPECT_EQ(Dialog::asked, 0);

    // The same mode lights up for a writable target, so the dark button above came from the flag.
    Show(MENU_DELETE, 0);
    Hover(10);
    EXPECT_EQ(Colour(), DELETE_ON);
}

TEST_F(MenuTest, HidesWhenItLosesTheFocus)
{
    Show(MENU_ADD, 0);
    // ShowAt has to take the focus: a menu that never had it would get no notice of losing it and
    // would stay open.
    ASSERT_EQ(GetFocus(), Menu());
    SetFocus(m_owner.GetSafeHwnd());
    EXPECT_FALSE(IsWindowVisible(Menu()));
}

}  // namespace
}  // namespace lumora
