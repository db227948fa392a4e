// Moving desktop icons by touch with real messages to the real view: a held
// press lifts, moves carry, the release drops; the file and the pixels are
// read back. The hold and the edge dwell pass on the views' clock, not in
// real time.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "desktop/lumora_view_win.h"
#include "home/config.h"
#include "home/icon_carry.h"
#include "icon_view_rigs.h"
#include "shortcut/icon_picture_win.h"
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

// Saves of IconConfig.ini in a folder: each one puts a new file in place by a
// rename. Notifications come in order, so once a marker renamed after the
// last save has been reported, every save before it has been too.
class SaveCounter {
public:
    explicit SaveCounter(const std::wstring& folder)
        : m_folder(folder),
          m_dir(CreateFileW(folder.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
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
    SaveCounter(const SaveCounter&) = delete;
    SaveCounter& operator=(const SaveCounter&) = delete;

    // The saves since the counter was made.
    int SavesSoFar()
    {
        const std::wstring marker = m_folder + L"save-counter.mark", moved = marker + L".moved";
        std::ofstream(std::filesystem::path(marker)) << "mark";
        EXPECT_TRUE(MoveFileW(marker.c_str(), moved.c_str()));
        int saves = 0;
        bool marked = false;
        for (const DWORD start = GetTickCount(); !marked && GetTickCount() - start < 10000;) {
            if (WaitForSingleObject(m_event, 10000) != WAIT_OBJECT_0)
                break;
            DWORD bytes = 0;
            if (!GetOverlappedResult(m_dir, &m_overlapped, &bytes, FALSE))
                break;
            for (DWORD at = 0; bytes;) {
                const auto* info = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(m_buffer + at);
                const std::wstring name(info->FileName, info->FileNameLength / sizeof(wchar_t));
                if (info->Action == FILE_ACTION_RENAMED_NEW_NAME) {
                    saves += _wcsicmp(name.c_str(), L"IconConfig.ini") == 0;
                    marked = marked || _wcsicmp(name.c_str(), L"save-counter.mark.moved") == 0;
                }
                if (!info->NextEntryOffset)
                    break;
                at += info->NextEntryOffset;
            }
            Arm();
        }
        DeleteFileW(moved.c_str());
        EXPECT_TRUE(marked) << "the marker's rename was never reported";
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

    std::wstring m_folder;
    HANDLE m_dir;
    HANDLE m_event;
    OVERLAPPED m_overlapped{};
    alignas(DWORD) BYTE m_buffer[16384];
};

// Page 0 with 4 icons, the home page 1 with 7 (the first one red, its
// picture in a subfolder), page 2 with `lastPage` icons; the home page shows
// first. Whether a drop within a page lands, and what cancels a carry, is the
// views' table's (icon_views_test.cpp); here what only the desktop does: its
// pixels, its other pages, and carrying to the next page.
class DesktopCarry : public testing::Test {
protected:
    void Open(int lastPage = 5)
    {
        test::EnsureGdiplus();
        m_fixture.pages = 3;
        m_fixture.logon = 1;
        m_fixture.icons = {Icons(4, 0), Icons(7, 10), Icons(lastPage, 20)};
        m_fixture.icons[1][0].image = L"sub\\red.png";
        ASSERT_TRUE(m_fixture.Write());
        ASSERT_TRUE(CreateDirectoryW((m_fixture.GetFolders().desktopPic + L"sub").c_str(), nullptr));
        ASSERT_TRUE(
            test::WritePng(m_fixture.GetFolders().desktopPic + L"sub\\red.png", 60, 60, [](int, int) { return RED; }));
        m_desk = std::make_unique<test::DesktopRig>(m_fixture);
    }
    void TearDown() override { m_desk.reset(); }

    test::DesktopRig& Desk() { return *m_desk; }
    CLumoraView& View() { return m_desk->View(); }
    test::InputHarness& Input() { return m_desk->input; }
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
    // Carries the lifted icon to the right edge and holds it there past the
    // dwell of the views' clock, until the next page shows at rest.
    bool HoldAtTheRightEdge(POINT from)
    {
        const POINT edge{W - 10, 300};
        Input().MoveAlong(from, edge, 25);
        Input().Elapse(EDGE_DWELL_MS);
        return test::PumpUntil([this] { return View().GetScrollPos() == 2 * W && View().IsPageIdle(); }, 5000);
    }

    DesktopFixture m_fixture;
    std::unique_ptr<test::DesktopRig> m_desk;
};

TEST_F(DesktopCarry, TheLiftedPictureShowsUnderTheFingerAndOnlyItsPageIsRewritten)
{
    Open();
    const std::vector<std::string> otherPage = Section(0);
    EXPECT_EQ(Desk().PixelAt(SlotPoint(0, 3)), test::Rgb(RED));
    EXPECT_EQ(Desk().PixelAt(SlotPoint(4, 3)), test::Rgb(look::ICON));

    ASSERT_TRUE(Desk().Lift(0)) << "the hold did not lift";
    Input().MoveAlong(SlotPoint(0, 3), SlotPoint(4, 3), 25);
    // Over whatever is there.
    EXPECT_EQ(Desk().PixelAt(SlotPoint(4, 3)), test::Rgb(RED));
    Input().Release(SlotPoint(4, 3));

    // The red picture moved from the first slot to the fifth.
    EXPECT_EQ(Captions(1)[4], L"App10");
    EXPECT_EQ(Desk().PixelAt(SlotPoint(0, 3)), test::Rgb(look::ICON));
    EXPECT_EQ(Desk().PixelAt(SlotPoint(4, 3)), test::Rgb(RED));
    EXPECT_EQ(Section(0), otherPage);
}

TEST_F(DesktopCarry, MoveToTheNextPageRewritesBothSectionsInOneWrite)
{
    Open();
    SaveCounter counter(m_fixture.Path());
    ASSERT_TRUE(Desk().Lift(2));
    ASSERT_TRUE(HoldAtTheRightEdge(SlotPoint(2, 3))) << "holding at the right edge turns to the next page";
    EXPECT_TRUE(View().IsCarrying());
    Input().MoveAlong(POINT{W - 10, 300}, SlotPoint(1, 4), 25);
    Input().Release(SlotPoint(1, 4));

    EXPECT_EQ(Captions(1), (std::vector<std::wstring>{L"App10", L"App11", L"App13", L"App14", L"App15", L"App16"}));
    EXPECT_EQ(Captions(2), (std::vector<std::wstring>{L"App20", L"App12", L"App21", L"App22", L"App23", L"App24"}));
    EXPECT_EQ(Section(1)[0], "DESKTOP_ICONTOTALNUMBER=6");
    EXPECT_EQ(Section(1)[2 + 2 * 5], "DESKTOP_ICON_TEXT_2=App13");
    EXPECT_EQ(Section(2)[0], "DESKTOP_ICONTOTALNUMBER=6");
    EXPECT_EQ(Section(2)[2 + 5], "DESKTOP_ICON_TEXT_1=App12");
    EXPECT_EQ(counter.SavesSoFar(), 1) << "both sections in one save of the file";
}

TEST_F(DesktopCarry, ADropOnAFullPageChangesNothing)
{
    Open(24);
    const std::string before = ReadAll(Ini());
    ASSERT_TRUE(Desk().Lift(0));
    ASSERT_TRUE(HoldAtTheRightEdge(SlotPoint(0, 3)));
    Input().MoveAlong(POINT{W - 10, 300}, SlotPoint(5, 4), 25);
    Input().Release(SlotPoint(5, 4));
    EXPECT_FALSE(View().IsCarrying());
    EXPECT_EQ(View().GetPages()[2].size(), 24u);
    EXPECT_EQ(Captions(1).front(), L"App10") << "back where it came from";
    EXPECT_EQ(ReadAll(Ini()), before);
    EXPECT_TRUE(Desk().Opened().empty());
    View().SetScrollPos(W, true);
    EXPECT_EQ(Desk().PixelAt(SlotPoint(0, 3)), test::Rgb(RED));
}

TEST_F(DesktopCarry, ADropTheFileRefusesPutsTheIconBackWhereItWasLifted)
{
    Open();
    const std::string before = ReadAll(Ini());
    ASSERT_TRUE(SetFileAttributesW(Ini().c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(Desk().Lift(2));
    ASSERT_TRUE(HoldAtTheRightEdge(SlotPoint(2, 3)));
    Input().MoveAlong(POINT{W - 10, 300}, SlotPoint(1, 4), 25);
    Input().Release(SlotPoint(1, 4));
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
