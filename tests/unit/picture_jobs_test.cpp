// Start-up's picture loads without a window: the jobs in load order and what
// takes each, and the worker's order ahead of it for every kind of start page.
#include "home/picture_jobs.h"

#include <gtest/gtest.h>

#include <string>

#include "home/icon_rules.h"

namespace lumora {
namespace {

const Folders FOLDERS{L"P\\", L"R\\", L"B\\", L"D\\"};

IconRecord Icon(const wchar_t* image)
{
    return IconRecord{image, L"caption", L"run.exe", L"", false};
}

// Three pages: two icons on the first, one on the second, none on the third.
DesktopConfig Desktop(int startPage = 0)
{
    DesktopConfig desktop;
    desktop.pageCount = 3;
    desktop.startPage = startPage;
    desktop.wallpapers = {L"w1.png", L"w2.png", L"w3.png"};
    desktop.pages = {{Icon(L"a.png"), Icon(L"b.png")}, {Icon(L"c.png")}, {}};
    return desktop;
}

// A job as its file's name; "?" after an optional one.
std::wstring Name(const LoadJob& job)
{
    return job.path.substr(job.path.find(L'\\') + 1) + (job.failure.empty() ? L"?" : L"");
}

std::wstring Names(const PictureJobs& plan, const std::vector<size_t>& jobs)
{
    std::wstring out;
    for (const size_t job : jobs)
        out += (out.empty() ? L"" : L" ") + Name(plan.jobs[job]);
    return out;
}

std::vector<size_t> AllJobs(const PictureJobs& plan)
{
    std::vector<size_t> all;
    for (size_t i = 0; i < plan.jobs.size(); ++i)
        all.push_back(i);
    return all;
}

TEST(PictureJobsTest, EveryPictureInLoadOrderWithWhatTakesIt)
{
    const DesktopConfig desktop = Desktop();
    const PictureJobs plan = PlanPictureJobs(desktop, FOLDERS, true);
    EXPECT_EQ(Names(plan, AllJobs(plan)),
              L"w1.png a.png aSel.png? b.png bSel.png? w2.png c.png cSel.png? w3.png titlebar.JPG shotcutback.JPG "
              L"DragOn.png DragOff.png AddShortcutOn.PNG AddShortcutOff.PNG DeleteShortcutOn.PNG "
              L"DeleteShortcutOff.PNG googlesearch.PNG");

    ASSERT_EQ(plan.wallpapers.size(), desktop.wallpapers.size());
    for (size_t p = 0; p < plan.wallpapers.size(); ++p)
        EXPECT_EQ(plan.jobs[plan.wallpapers[p]].path, FOLDERS.resolution + desktop.wallpapers[p]);
    ASSERT_EQ(plan.icons.size(), 3u);
    for (const IconJobs& icon : plan.icons) {
        const std::wstring path = FOLDERS.desktopPic + desktop.pages[icon.page][icon.index].imagePath;
        EXPECT_EQ(plan.jobs[icon.image].path, path);
        EXPECT_EQ(plan.jobs[icon.image].failure, IconLoadFailure(path));
        EXPECT_EQ(plan.jobs[icon.selected].path, SelectedImagePath(path));
    }
    ASSERT_EQ(plan.shared.size(), static_cast<size_t>(SHARED_PICTURE_COUNT));
    for (int i = 0; i < SHARED_PICTURE_COUNT; ++i)
        EXPECT_EQ(plan.jobs[plan.shared[i]].failure, SHARED_PICTURES[i].failure);
}

TEST(PictureJobsTest, ASetFilledAlreadyLoadsOnlyTheIcons)
{
    const PictureJobs plan = PlanPictureJobs(Desktop(), FOLDERS, false);
    EXPECT_EQ(Names(plan, AllJobs(plan)), L"a.png aSel.png? b.png bSel.png? c.png cSel.png?");
    EXPECT_EQ(plan.wallpapers, std::vector<size_t>(3, NO_JOB));
    EXPECT_TRUE(plan.shared.empty());
}

struct OrderCase {
    const char* name;
    int startPage;
    bool firstSizeKnown;
    bool fillSet;
    const wchar_t* expected;
};

class WorkerFirstTest : public testing::TestWithParam<OrderCase> {};

// The first paint's shared pictures and the start page's pictures from the
// far end, the first wallpaper only when its size is not known, then the
// drawer's; never a selected picture.
TEST_P(WorkerFirstTest, MeetsTheOwnerFromTheOtherEnd)
{
    const OrderCase& c = GetParam();
    const PictureJobs plan = PlanPictureJobs(Desktop(c.startPage), FOLDERS, c.fillSet);
    EXPECT_EQ(Names(plan, WorkerFirst(plan, c.startPage, c.firstSizeKnown)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorkerFirstTest,
    testing::Values(
        OrderCase{"FirstPage", 0, false, true,
                  L"googlesearch.PNG DragOn.png titlebar.JPG w1.png b.png a.png DragOff.png shotcutback.JPG"},
        OrderCase{"SecondPageSizeKnown", 1, true, true,
                  L"googlesearch.PNG DragOn.png titlebar.JPG w2.png c.png DragOff.png shotcutback.JPG"},
        OrderCase{"SecondPageSizeUnknown", 1, false, true,
                  L"googlesearch.PNG DragOn.png titlebar.JPG w2.png w1.png c.png DragOff.png shotcutback.JPG"},
        OrderCase{"PageWithoutIcons", 2, true, true,
                  L"googlesearch.PNG DragOn.png titlebar.JPG w3.png DragOff.png shotcutback.JPG"},
        // Its wallpaper's failure is the check of the files'.
        OrderCase{"PastTheNamedWallpapers", 3, false, true,
                  L"googlesearch.PNG DragOn.png titlebar.JPG w1.png DragOff.png shotcutback.JPG"},
        OrderCase{"SetFilledAlready", 0, false, false, L"b.png a.png"}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumora
