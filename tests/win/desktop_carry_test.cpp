// Moving desktop icons by touch with real messages to the real view: a held
// press lifts, moves carry, the release drops; the file and the pixels are
// read back.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "desktop/lumora_view_win.h"
#include "desktop_fixture.h"
#include "desktop_screen.h"
#include "home/config.h"
#include "shortcut/icon_picture_win.h"
#include "shortcut_fixture.h"
#include "win_test_util.h"

namespace lumora {
namespace {

using test::DesktopFixture;
using test::FixtureIcon;
namespace look = test::look;

constexpr int W = 1024;
constexpr uint32_t RED = test::Opaque(255, 0, 0);

std::vector<FixtureIcon> Icons(int count, int first)
{
    std::vector<FixtureIcon> icons;
    for (int i = 0; i < count; ++i)
        icons.push_back(FixtureIcon{L"icon.png", L"App" + std::to_wstring(first + i),
                                    L"C:\\apps\\app" + std::to_wstring(first + i) + L".exe"});
    return icons;
}

// The middle of slot k's picture on the page shown, `rows` rows to a column.
POINT SlotPoint(int k, int rows)
{
    return POINT{86 + k / rows * 146 + 30, 600 - rows * 120 + k % rows * 120 + 30};
}

std::string ReadAll(const std::wstring& path)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Renames that put a new IconConfig.ini in place: one per save of the file.
class SaveCounter {
public:
    explicit SaveCounter(const std::wstring& folder)
        : m_dir(CreateFileW(folder.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr)),
          m_event(CreateEventW(nullptr, TRUE, FALSE, nullptr))
    {
        Arm();
    }
    ~SaveCounter()
    {
        CancelIo(m_dir);
        CloseHandle(m_dir);
        CloseHandle(m_event);
    }
    // Every notification until none has come for `quietMs`.
    int Saves(DWORD quietMs = 700)
    {
        int saves = 0;
        while (WaitForSingleObject(m_event, quietMs) == WAIT_OBJECT_0) {
            DWORD bytes = 0;
            if (!GetOverlappedResult(m_dir, &m_overlapped, &bytes, FALSE))
                break;
            for (DWORD at = 0; bytes;) {
                const auto* info = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(m_buffer + at);
                const std::wstring name(info->FileName, info->FileNameLength / sizeof(wchar_t));
                if (info->Action == FILE_ACTION_RENAMED_NEW_NAME && _wcsicmp(name.c_str(), L"IconConfig.ini") == 0)
                    ++saves;
                if (!info->NextEntryOffset)
                    break;
                at += info->NextEntryOffset;
            }
            Arm();
        }
        return saves;
    }

private:
    void Arm()
    {
        ResetEvent(m_event);
        m_overlapped = OVERLAPPED{};
        m_overlapped.hEvent = m_event;
        EXPECT_TRUE(ReadDirectoryChangesW(m_dir, m_buffer, sizeof(m_buffer), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME,
                                          nullptr, &m_overlapped, nullptr));
    }

    HANDLE m_dir;
    HANDLE m_event;
    OVERLAPPED m_overlapped{};
    alignas(DWORD) BYTE m_buffer[16384];
};

// Page 0 with 4 icons, the home page 1 with 7 (the first one red), page 2
// with `lastPage` icons; the home page shows first.
class DesktopCarry : public testing::Test {
protected:
    void Open(int lastPage = 5, bool readOnlyFirst = false)
    {
        test::EnsureGdiplus();
        m_fixture.pages = 3;
        m_fixture.logon = 1;
        m_fixture.icons = {Icons(4, 0), Icons(7, 10), Icons(lastPage, 20)};
        // In a subfolder: a rewrite must keep the path as it was read.
        m_fixture.icons[1][0].image = L"sub\\red.png";
        m_fixture.icons[1][0].readOnly = readOnlyFirst;
        ASSERT_TRUE(m_fixture.Write());
        ASSERT_TRUE(CreateDirectoryW((m_fixture.GetFolders().desktopPic + L"sub").c_str(), nullptr));
        ASSERT_TRUE(
            test::WritePng(m_fixture.GetFolders().desktopPic + L"sub\\red.png", 60, 60, [](int, int) { return RED; }));
        m_screen = std::make_unique<test::ViewOnScreen>(m_fixture);
        m_hwnd = View().GetSafeHwnd();
    }
    void TearDown() override { m_screen.reset(); }

    CLumoraView& View() { return m_screen->View(); }
    std::wstring Ini() const { return m_fixture.Path() + L"IconConfig.ini"; }
    std::vector<std::string> Section(int page) const
    {
        return test::SectionLines(Ini(), "DESKTOP_" + std::to_string(page + 1));
    }
    std::vector<std::wstring> Captions(int page)
    {
        std::vector<std::wstring> captions;
        for (const auto& icon : View().GetPages()[page])
            captions.push_back(icon->GetCaption());
        return captions;
    }
    void Send(UINT msg, POINT pt, WPARAM flags = 0) { SendMessageW(m_hwnd, msg, flags, MAKELPARAM(pt.x, pt.y)); }
    // Press and hold until the icon lifts.
    void Lift(POINT pt)
    {
        // The real cursor goes there too: moves the system makes up from it must not look like a slide.
        POINT cursor = pt;
        ClientToScreen(m_hwnd, &cursor);
        SetCursorPos(cursor.x, cursor.y);
        Send(WM_LBUTTONDOWN, pt, MK_LBUTTON);
        ASSERT_TRUE(test::PumpUntil([this] { return View().IsCarrying(); }, 5000)) << "the hold did not lift";
        EXPECT_EQ(GetCapture(), m_hwnd);
    }
    // Moves in steps of at most 25 pixels, as a finger does.
    void MoveTo(POINT from, POINT to)
    {
        const LONG steps = std::max<LONG>(1, std::max<LONG>(std::abs(to.x - from.x), std::abs(to.y - from.y)) / 25);
        for (LONG i = 1; i <= steps; ++i)
            Send(WM_MOUSEMOVE, POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps},
                 MK_LBUTTON);
    }
    uint32_t PixelAt(POINT pt)
    {
        const std::vector<uint32_t> pixels = m_screen->Capture();
        return m_screen->At(pixels, pt.x, pt.y);
    }

    DesktopFixture m_fixture;
    std::unique_ptr<test::ViewOnScreen> m_screen;
    HWND m_hwnd = nullptr;
};

TEST_F(DesktopCarry, MoveWithinTheHomePageRewritesItsSectionAndThePixelsFollow)
{
    Open();
    const std::vector<std::string> otherPage = Section(0);
    EXPECT_EQ(PixelAt(SlotPoint(0, 3)), test::Rgb(RED));
    EXPECT_EQ(PixelAt(SlotPoint(4, 3)), test::Rgb(look::ICON));

    Lift(SlotPoint(0, 3));
    EXPECT_EQ(View().GetLifted()->GetCaption(), L"App10");
    MoveTo(SlotPoint(0, 3), SlotPoint(4, 3));
    // The lifted picture shows under the finger, over whatever is there.
    EXPECT_EQ(PixelAt(SlotPoint(4, 3)), test::Rgb(RED));
    Send(WM_LBUTTONUP, SlotPoint(4, 3));

    EXPECT_FALSE(View().IsCarrying());
    EXPECT_NE(GetCapture(), m_hwnd);
    EXPECT_EQ(Captions(1),
              (std::vector<std::wstring>{L"App11", L"App12", L"App13", L"App14", L"App10", L"App15", L"App16"}));
    const std::vector<std::string> section = Section(1);
    ASSERT_EQ(section.size(), 1u + 7 * 5);
    EXPECT_EQ(section[0], "DESKTOP_ICONTOTALNUMBER=7");
    EXPECT_EQ(section[1], "DESKTOP_ICON_IMAGEPATH_0=icon.png");
    EXPECT_EQ(section[2], "DESKTOP_ICON_TEXT_0=App11");
    EXPECT_EQ(section[1 + 4 * 5], "DESKTOP_ICON_IMAGEPATH_4=sub\\red.png");
    EXPECT_EQ(section[2 + 4 * 5], "DESKTOP_ICON_TEXT_4=App10");
    EXPECT_EQ(Section(0), otherPage);
    // The red picture moved from the first slot to the fifth, and nothing was launched.
    EXPECT_EQ(PixelAt(SlotPoint(0, 3)), test::Rgb(look::ICON));
    EXPECT_EQ(PixelAt(SlotPoint(4, 3)), test::Rgb(RED));
    EXPECT_TRUE(m_screen->Shell().opened.empty());
}

TEST_F(DesktopCarry, MoveToTheNextPageRewritesBothSectionsInOneWrite)
{
    Open();
    SaveCounter counter(m_fixture.Path());
    Lift(SlotPoint(2, 3));
    MoveTo(SlotPoint(2, 3), POINT{W - 10, 300});
    ASSERT_TRUE(test::PumpUntil([this] { return View().GetScrollPos() == 2 * W && View().IsPageIdle(); }, 5000))
        << "holding at the right edge turns to the next page";
    EXPECT_TRUE(View().IsCarrying());
    MoveTo(POINT{W - 10, 300}, SlotPoint(1, 4));
    Send(WM_LBUTTONUP, SlotPoint(1, 4));

    EXPECT_EQ(Captions(1), (std::vector<std::wstring>{L"App10", L"App11", L"App13", L"App14", L"App15", L"App16"}));
    EXPECT_EQ(Captions(2), (std::vector<std::wstring>{L"App20", L"App12", L"App21", L"App22", L"App23", L"App24"}));
    EXPECT_EQ(Section(1)[0], "DESKTOP_ICONTOTALNUMBER=6");
    EXPECT_EQ(Section(1)[2 + 2 * 5], "DESKTOP_ICON_TEXT_2=App13");
    EXPECT_EQ(Section(2)[0], "DESKTOP_ICONTOTALNUMBER=6");
    EXPECT_EQ(Section(2)[2 + 5], "DESKTOP_ICON_TEXT_1=App12");
    EXPECT_EQ(counter.Saves(), 1) << "both sections in one save of the file";
}

TEST_F(DesktopCarry, DropOnAFullPageOrACancelChangesNothing)
{
    Open(24);
    const std::string before = ReadAll(Ini());
    Lift(SlotPoint(0, 3));
    MoveTo(SlotPoint(0, 3), POINT{W - 10, 300});
    ASSERT_TRUE(test::PumpUntil([this] { return View().GetScrollPos() == 2 * W && View().IsPageIdle(); }, 5000));
    MoveTo(POINT{W - 10, 300}, SlotPoint(5, 4));
    Send(WM_LBUTTONUP, SlotPoint(5, 4));
    EXPECT_FALSE(View().IsCarrying());
    EXPECT_EQ(View().GetPages()[2].size(), 24u);
    EXPECT_EQ(Captions(1).front(), L"App10") << "back where it came from";
    EXPECT_EQ(ReadAll(Ini()), before);

    // Esc and a lost capture put it back too.
    for (int way = 0; way < 2; ++way) {
        View().SetScrollPos(W, true);
        Lift(SlotPoint(0, 3));
        MoveTo(SlotPoint(0, 3), SlotPoint(5, 3));
        if (way == 0) {
            MSG msg{m_hwnd, WM_KEYDOWN, VK_ESCAPE, 0, GetTickCount(), {}};
            EXPECT_TRUE(View().PreTranslateMessage(msg));
        } else {
            ReleaseCapture();
        }
        EXPECT_FALSE(View().IsCarrying()) << way;
        Send(WM_LBUTTONUP, SlotPoint(5, 3));
        EXPECT_EQ(Captions(1).front(), L"App10") << way;
        EXPECT_EQ(ReadAll(Ini()), before) << way;
    }
    EXPECT_TRUE(m_screen->Shell().opened.empty());
    EXPECT_EQ(PixelAt(SlotPoint(0, 3)), test::Rgb(RED));
}

TEST_F(DesktopCarry, ReadOnlyIconsDoNotLiftAndThePressGoesOn)
{
    Open(5, true);
    POINT cursor = SlotPoint(0, 3);
    ClientToScreen(m_hwnd, &cursor);
    SetCursorPos(cursor.x, cursor.y);
    Send(WM_LBUTTONDOWN, SlotPoint(0, 3), MK_LBUTTON);
    EXPECT_FALSE(test::PumpUntil([this] { return View().IsCarrying(); }, 3 * LIFT_HOLD_MS));
    Send(WM_LBUTTONUP, SlotPoint(0, 3));
    EXPECT_EQ(m_screen->Shell().opened, (std::vector<std::wstring>{L"open|C:\\apps\\app10.exe||1"}));
}

TEST_F(DesktopCarry, ADropTheFileRefusesPutsTheIconBackWhereItWasLifted)
{
    Open();
    const std::string before = ReadAll(Ini());
    ASSERT_TRUE(SetFileAttributesW(Ini().c_str(), FILE_ATTRIBUTE_READONLY));
    Lift(SlotPoint(2, 3));
    MoveTo(SlotPoint(2, 3), POINT{W - 10, 300});
    ASSERT_TRUE(test::PumpUntil([this] { return View().GetScrollPos() == 2 * W && View().IsPageIdle(); }, 5000));
    MoveTo(POINT{W - 10, 300}, SlotPoint(1, 4));
    Send(WM_LBUTTONUP, SlotPoint(1, 4));
    EXPECT_FALSE(View().IsCarrying());
    EXPECT_EQ(Captions(1),
              (std::vector<std::wstring>{L"App10", L"App11", L"App12", L"App13", L"App14", L"App15", L"App16"}));
    EXPECT_EQ(Captions(2), (std::vector<std::wstring>{L"App20", L"App21", L"App22", L"App23", L"App24"}));
    EXPECT_EQ(ReadAll(Ini()), before);
    // What the next start reads is what the view holds.
    const DesktopConfig config = ReadDesktopConfig(Ini());
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(RecordsOf(View().GetPages()[p], m_fixture.GetFolders().desktopPic), config.pages[p]) << p;
    ASSERT_TRUE(SetFileAttributesW(Ini().c_str(), FILE_ATTRIBUTE_NORMAL));
}

}  // namespace
}  // namespace lumora
