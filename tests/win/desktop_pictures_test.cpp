// The desktop's start-up loading without a view: pictures reach their icons
// by serial wherever the icons moved, an icon forgotten takes none, and a
// worker held back (one core) leaves the first paint's to the owner; start-up
// counts the cores it may run on.
#include "desktop/desktop_pictures_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "desktop_fixture.h"
#include "home/config.h"
#include "home/icon_item_win.h"
#include "home/shared_pictures_win.h"
#include "win_test_util.h"

namespace lumora {
namespace {

constexpr int SMALL_ICON = 40;

class DesktopPicturesTest : public testing::Test {
protected:
    void SetUp() override
    {
        test::EnsureGdiplus();
        m_fixture.icons = {{test::FixtureIcon{}, test::FixtureIcon{L"small.png"}}};
        ASSERT_TRUE(m_fixture.Write());
        ASSERT_TRUE(test::WritePng(m_fixture.GetFolders().desktopPic + L"small.png", SMALL_ICON, SMALL_ICON,
                                   [](int, int) { return test::Opaque(255, 0, 0); }));
        m_desktop = ReadDesktopConfig(m_fixture.GetFolders().program + ICON_CONFIG_INI);
        m_icons = CreateDesktopIcons(m_desktop, m_fixture.GetFolders());
        ASSERT_EQ(m_icons[0].size(), 2u);
    }
    std::unique_ptr<CDesktopPictures> Load(SharedPictures& shared, bool holdWorker = false)
    {
        return std::make_unique<CDesktopPictures>(m_desktop, m_fixture.GetFolders(), m_icons, shared, holdWorker);
    }
    std::vector<IconItem*> Icons() const
    {
        std::vector<IconItem*> icons;
        for (const auto& icon : m_icons.at(0))
            icons.push_back(icon.get());
        return icons;
    }

    test::DesktopFixture m_fixture;
    DesktopConfig m_desktop;
    IconPages m_icons;
    SharedPictures m_shared;
};

TEST_F(DesktopPicturesTest, PicturesReachTheirIconWhereverItMoved)
{
    auto loading = Load(m_shared);
    std::swap(m_icons[0][0], m_icons[0][1]);
    loading->TakeIcon(*m_icons[0][0]);
    EXPECT_EQ(m_icons[0][0]->GetImage().Width(), SMALL_ICON);
    EXPECT_TRUE(m_icons[0][1]->GetImage().IsNull());

    EXPECT_TRUE(loading->AdoptLoaded(Icons(), true)) << loading->Failure();
    EXPECT_EQ(m_icons[0][1]->GetImage().Width(), 60);
    EXPECT_FALSE(m_shared.DragOff().IsNull());
    EXPECT_FALSE(m_shared.Wallpapers().back()->IsNull());
}

TEST_F(DesktopPicturesTest, AnIconForgottenWhileItsPicturesLoadTakesNone)
{
    auto loading = Load(m_shared);
    IconItem& gone = *m_icons[0][0];
    IconItem& kept = *m_icons[0][1];
    gone.SetSelected(1);
    loading->Forget(gone.Serial());
    loading->TakeIcon(gone);
    EXPECT_TRUE(loading->AdoptLoaded(Icons(), true)) << loading->Failure();
    EXPECT_TRUE(gone.GetImage().IsNull());
    EXPECT_FALSE(gone.HasSelImage());
    EXPECT_EQ(kept.GetImage().Width(), SMALL_ICON);
}

TEST_F(DesktopPicturesTest, AWorkerHeldBackLeavesTheFirstPaintsPicturesToTheOwner)
{
    auto one = Load(m_shared, true);
    // What the first paint needs comes without it.
    one->TakeFirst();
    one->TakeWallpaper(0);
    one->TakeIcon(*m_icons[0][0]);
    EXPECT_EQ(m_shared.FirstWallpaperSize().cx, test::look::W);
    EXPECT_FALSE(m_shared.TitleBar().IsNull());
    EXPECT_FALSE(m_icons[0][0]->GetImage().IsNull());
    EXPECT_FALSE(one->WorkerStarted());
    one->StartWorker();
    EXPECT_TRUE(one->WorkerStarted());
    EXPECT_TRUE(one->AdoptLoaded(Icons(), true)) << one->Failure();

    SharedPictures other;
    EXPECT_TRUE(Load(other)->WorkerStarted());
}

// The system's list as a tablet with one core of two hardware threads gives
// it: every processor of the process on one core.
BOOL WINAPI OneCoreOfTwoThreads(PSYSTEM_LOGICAL_PROCESSOR_INFORMATION info, PDWORD bytes)
{
    SYSTEM_LOGICAL_PROCESSOR_INFORMATION core{};
    DWORD_PTR system = 0;
    GetProcessAffinityMask(GetCurrentProcess(), &core.ProcessorMask, &system);
    core.Relationship = RelationProcessorCore;
    if (!info || *bytes < sizeof(core)) {
        *bytes = sizeof(core);
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    *info = core;
    *bytes = sizeof(core);
    return TRUE;
}

BOOL WINAPI RefusingQuery(PSYSTEM_LOGICAL_PROCESSOR_INFORMATION, PDWORD)
{
    SetLastError(ERROR_INVALID_FUNCTION);
    return FALSE;
}

unsigned ProcessorsOf(DWORD_PTR mask)
{
    unsigned count = 0;
    for (; mask; mask &= mask - 1)
        ++count;
    return count;
}

// Start-up plans for cores: from the system's list where it has one (XP SP3
// on), else each logical processor the process may use counts.
TEST(UsableCoreCountTest, CountsCoresFromTheSystemsListOrElseLogicalProcessors)
{
    DWORD_PTR process = 0, system = 0;
    ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &process, &system));
    const unsigned logical = ProcessorsOf(process);
    ASSERT_NE(SystemLogicalProcessorQuery(), nullptr);
    const unsigned cores = UsableCoreCount(SystemLogicalProcessorQuery());
    EXPECT_GE(cores, 1u);
    EXPECT_LE(cores, logical);
    EXPECT_EQ(UsableCoreCount(OneCoreOfTwoThreads), 1u);
    EXPECT_EQ(UsableCoreCount(nullptr), logical);
    EXPECT_EQ(UsableCoreCount(RefusingQuery), logical);

    // Kept to one processor, as the one-core benchmark keeps it.
    if (logical > 1) {
        ASSERT_TRUE(SetProcessAffinityMask(GetCurrentProcess(), process & (~process + 1)));
        EXPECT_EQ(UsableCoreCount(SystemLogicalProcessorQuery()), 1u);
        EXPECT_EQ(UsableCoreCount(nullptr), 1u);
        ASSERT_TRUE(SetProcessAffinityMask(GetCurrentProcess(), process));
    }
}

}  // namespace
}  // namespace lumora
