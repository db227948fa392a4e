// The desktop view and the shortcut bar where they behave alike, one table
// run on both: a press selects and the release launches once, the double
// tap, Enter and the arrow keys, a capture lost mid-drag, the right press,
// the carry with its cancels, and adds and deletes, with the file read-only
// too. Where the two differ, the difference is a named column of the table.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "icon_view_rigs.h"

namespace lumora {
namespace {

using test::IconSpec;
using test::IconViewRig;
using test::ShortcutInstall;

struct ViewRow {
    const char* name;
    // Writes `icons` as the view's own list into an installation.
    void (*place)(ShortcutInstall&, const std::vector<IconSpec>&);
    std::unique_ptr<IconViewRig> (*open)(const ShortcutInstall&);
    // The folder the view's pictures are named from.
    std::wstring (*pictures)(const ShortcutInstall&);
    // The list's length where a case names none: a home page of three
    // columns, a bar that scrolls.
    int icons;

    // The desktop keeps Enter from the default handling; the bar passes it on.
    bool keepsEnter;
    // A press on empty space clears the desktop's selection; the bar's stays.
    bool emptyPressClears;
    // The bar hands a right release to the default handling, which passes a
    // context menu up to its parent; the desktop swallows it.
    bool rightReleasePassedOn;
    // The icon right of the first: the desktop fills columns of three, the bar rows of six.
    size_t rightOfFirst;
    // A drag on empty space moves the pages sideways, the list upwards.
    POINT dragBy;
    // Where that drag comes to rest when the capture is lost mid-way: the
    // desktop's snap completes the turn past a third of the page, the bar's
    // list stays where the drag left it.
    int restsAt;
};

const ViewRow ROWS[] = {
    {"Desktop", test::DesktopRig::Place,
     [](const ShortcutInstall& i) -> std::unique_ptr<IconViewRig> {
         return std::make_unique<test::DesktopRig>(i.desktop);
     },
     [](const ShortcutInstall& i) { return i.GetFolders().desktopPic; }, 7, true, true, false, 3, POINT{-500, 0},
     2 * test::look::W},
    {"Bar", test::BarRig::Place,
     [](const ShortcutInstall& i) -> std::unique_ptr<IconViewRig> { return std::make_unique<test::BarRig>(i); },
     [](const ShortcutInstall& i) { return i.GetFolders().pic; }, 25, false, false, true, 1, POINT{0, -50}, 50},
};

std::string Bytes(const std::wstring& path)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Narrow(const std::wstring& ascii)
{
    return std::string(ascii.begin(), ascii.end());
}

// Each view on its own copy of an installation; a view opened replaces the last.
class IconViews : public testing::TestWithParam<ViewRow> {
protected:
    // A fresh installation with `icons` as the view's list (the row's own
    // when none), `prepare` run on its picture folder before the view loads.
    IconViewRig& Open(std::vector<IconSpec> icons = {}, const std::function<void(const std::wstring&)>& prepare = {})
    {
        test::EnsureGdiplus();
        m_rig.reset();
        m_installs.push_back(std::make_unique<ShortcutInstall>());
        ShortcutInstall& install = *m_installs.back();
        GetParam().place(install, icons.empty() ? test::Apps(GetParam().icons) : icons);
        EXPECT_TRUE(install.Write());
        if (prepare)
            prepare(GetParam().pictures(install));
        m_rig = GetParam().open(install);
        return *m_rig;
    }
    // The view started again on the files the last one left.
    IconViewRig& Restart()
    {
        m_rig.reset();
        m_rig = GetParam().open(*m_installs.back());
        return *m_rig;
    }
    void TearDown() override { m_rig.reset(); }

    std::vector<std::unique_ptr<ShortcutInstall>> m_installs;
    std::unique_ptr<IconViewRig> m_rig;
};

// A copy of the installation's icon.png under `name` in `folder`.
void CopyIcon(const std::wstring& folder, const std::wstring& name)
{
    ASSERT_TRUE(CopyFileW((folder + L"icon.png").c_str(), (folder + name).c_str(), FALSE)) << Narrow(name);
}

TEST_P(IconViews, APressSelectsAndTheReleaseLaunchesOnce)
{
    IconViewRig& view = Open();
    IconItem* icon = view.Icon(1);
    view.input.Press(view.At(*icon));
    EXPECT_EQ(view.Selected(), icon);
    EXPECT_TRUE(icon->IsSelected());
    EXPECT_TRUE(view.Opened().empty()) << "a press alone opens nothing";

    view.input.Release(view.OnCaption(*icon));  // on the caption: still the icon
    EXPECT_FALSE(icon->IsSelected());
    EXPECT_EQ(view.Selected(), icon) << "the selection stays for Enter and the arrow keys";
    EXPECT_EQ(view.Opened(), (std::vector<std::wstring>{L"open|C:\\apps\\app1.exe||1"}));

    // Another icon takes the selection over.
    view.input.Press(view.At(*view.Icon(4)));
    EXPECT_FALSE(icon->IsSelected());
    EXPECT_EQ(view.Selected(), view.Icon(4));
}

TEST_P(IconViews, AReleaseOffTheIconLaunchesNothingAndEnterLaunchesTheSelection)
{
    const ViewRow& row = GetParam();
    IconViewRig& view = Open();
    IconItem* icon = view.Icon(2);
    // Released over another icon, and where there is none.
    for (const POINT off : {view.At(*view.Icon(5)), view.Below(*icon)}) {
        view.input.Press(view.At(*icon));
        view.input.Release(off);
        EXPECT_FALSE(icon->IsSelected());
        EXPECT_EQ(view.Selected(), icon);
        EXPECT_TRUE(view.Opened().empty());
    }
    EXPECT_EQ(view.input.Key(VK_RETURN), row.keepsEnter);
    EXPECT_EQ(view.Opened(), (std::vector<std::wstring>{test::OpenOf(*icon)}));

    // A press on empty space; Enter starts what is still selected.
    view.input.Tap(view.Empty());
    EXPECT_EQ(view.Selected(), row.emptyPressClears ? nullptr : icon);
    EXPECT_EQ(view.input.Key(VK_RETURN), row.keepsEnter);
    EXPECT_EQ(view.Opened().size(), row.emptyPressClears ? 1u : 2u);
}

TEST_P(IconViews, ADoubleTapStartsTheProgramOnce)
{
    IconViewRig& view = Open();
    IconItem* icon = view.Icon(3);
    const POINT pt = view.At(*icon);
    test::InputHarness& input = view.input;

    // Both taps on the icon: the first release launches, the second press does not again.
    input.DoubleTap(pt);
    EXPECT_EQ(view.Opened(), (std::vector<std::wstring>{test::OpenOf(*icon)}));

    // The first release off the icon: the second press launches.
    input.Press(pt);
    input.Release(view.Below(*icon));
    EXPECT_EQ(view.Opened().size(), 1u);
    input.SecondPress(pt);
    input.Release(pt);
    EXPECT_EQ(view.Opened().size(), 2u);
    EXPECT_FALSE(icon->IsSelected());

    // A double tap, then a tap, every release reaching the view: the tap launches.
    input.DoubleTap(pt);
    EXPECT_EQ(view.Opened().size(), 3u);
    input.Tap(pt);
    EXPECT_EQ(view.Opened().size(), 4u);

    // The double tap's closing release went to another window (the program
    // it started opened under the finger): the next tap launches all the same.
    input.Tap(pt);
    input.SecondPress(pt);
    EXPECT_EQ(view.Opened().size(), 5u);
    input.Tap(pt);
    EXPECT_EQ(view.Opened().size(), 6u);

    // A double tap on empty space opens nothing and starts no drag.
    input.Tap(view.Empty());
    input.SecondPress(view.Empty());
    EXPECT_FALSE(view.Dragging());
    input.Release(view.Empty());
    EXPECT_EQ(view.Opened().size(), 6u);
}

TEST_P(IconViews, LosingTheCaptureMidDragEndsTheDragAsTheReleaseWould)
{
    const ViewRow& row = GetParam();
    const struct {
        const char* how;
        void (*lose)(IconViewRig&, test::CaptureThief&);
    } ways[] = {
        {"another window takes the capture", [](IconViewRig&, test::CaptureThief& thief) { thief.Steal(); }},
        {"the system cancels the mode",
         [](IconViewRig& view, test::CaptureThief&) { SendMessageW(view.Hwnd(), WM_CANCELMODE, 0, 0); }},
    };
    for (const auto& way : ways) {
        IconViewRig& view = Open();
        test::CaptureThief thief;
        const POINT from = view.Empty(), to{from.x + row.dragBy.x, from.y + row.dragBy.y};
        view.input.Press(from);
        view.input.MoveAlong(from, to);
        ASSERT_TRUE(view.Dragging()) << way.how;
        way.lose(view, thief);
        EXPECT_FALSE(view.Dragging()) << way.how;
        EXPECT_NE(GetCapture(), view.Hwnd()) << way.how;
        EXPECT_TRUE(test::CursorIsFree()) << way.how;
        ASSERT_TRUE(view.WaitSettled()) << way.how;
        EXPECT_EQ(view.Offset(), row.restsAt) << way.how;
        view.input.Move(from);
        EXPECT_EQ(view.Offset(), row.restsAt) << way.how << ": later moves drag nothing";

        // The next press on an icon is a tap.
        IconItem* icon = view.Icon(4);
        view.input.Tap(view.At(*icon));
        EXPECT_EQ(view.Opened(), (std::vector<std::wstring>{test::OpenOf(*icon)})) << way.how;
        EXPECT_EQ(view.Offset(), row.restsAt) << way.how;
    }
}

TEST_P(IconViews, ARightPressMakesTheIconUnderItTheMenuTargetAndEmptySpaceClearsIt)
{
    const ViewRow& row = GetParam();
    IconViewRig& view = Open();
    IconItem* icon = view.Icon(4);
    const int menus = view.Parent().contextMenus;
    view.input.RightPress(view.At(*icon));
    EXPECT_EQ(view.MenuTarget(), icon);
    EXPECT_EQ(view.Selected(), icon);
    EXPECT_TRUE(icon->IsSelected());
    view.input.RightRelease(view.At(*icon));
    EXPECT_EQ(view.Parent().contextMenus - menus, row.rightReleasePassedOn ? 1 : 0);

    view.input.RightPress(view.Empty());
    EXPECT_EQ(view.MenuTarget(), nullptr);
    EXPECT_EQ(view.Selected(), nullptr);
    EXPECT_FALSE(icon->IsSelected());
}

TEST_P(IconViews, TheFirstArrowKeySelectsTheFirstIconAndTheKeysGoOn)
{
    const ViewRow& row = GetParam();
    IconViewRig& view = Open();
    // Which icon each key selects is the native tables'; here the keys reach them.
    EXPECT_FALSE(view.input.Key(VK_DOWN)) << "arrow keys are passed on";
    EXPECT_EQ(view.Selected(), view.Icon(0)) << "without a selection the first icon is selected";
    EXPECT_TRUE(view.Icon(0)->IsSelected());
    EXPECT_FALSE(view.input.Key(VK_RIGHT));
    EXPECT_EQ(view.Selected(), view.Icon(row.rightOfFirst));
    EXPECT_EQ(view.input.Key(VK_RETURN), row.keepsEnter);
    EXPECT_EQ(view.Opened(), (std::vector<std::wstring>{test::OpenOf(*view.Icon(row.rightOfFirst))}));
}

TEST_P(IconViews, AnAddWritesTheCountAndTheFiveKeysOfTheNewIndexOnly)
{
    IconViewRig& view = Open(test::Apps(3));
    const std::wstring folder = view.PictureFolder();
    const std::vector<std::string> before = view.SectionLines();
    ASSERT_EQ(before.size(), 16u);

    test::MessageBoxCatcher boxes;
    view.Add(test::NOTEPAD_EXE);
    EXPECT_TRUE(boxes.Boxes().empty());

    const std::string key = Narrow(view.KeyPrefix());
    std::vector<std::string> expected = before;
    expected[0] = key.substr(0, key.size() - 1) + "TOTALNUMBER=4";
    for (const char* line : {"IMAGEPATH_3=notepad.png", "TEXT_3=notepad",
                             "EXEPATH_3=C:\\windows\\system32\\notepad.exe", "PARAM_3=", "READONLY_3=0"})
        expected.push_back(key + line);
    EXPECT_EQ(view.SectionLines(), expected);

    ASSERT_EQ(view.Icons().size(), 4u);
    const IconItem* added = view.Icon(3);
    EXPECT_EQ(added->GetImagePath(), folder + L"notepad.png");
    EXPECT_EQ(added->GetCaption(), L"notepad");
    EXPECT_FALSE(added->IsSelected());
    EXPECT_TRUE(test::FileExists(folder + L"notepad.png"));
    EXPECT_TRUE(test::FileExists(folder + L"notepadSel.png"));

    // It shows where the layout put it: the program's icon, whose
    // key-coloured square lets what is under it through.
    const Rect image = added->GetImageRect();
    const test::Screenshot shot = test::CaptureClient(view.Hwnd());
    auto at = [&](int x, int y) {
        const POINT pt = view.OnWindow({x, y});
        return shot.At(pt.x, pt.y);
    };
    EXPECT_EQ(at(image.left + 1, image.top + 1), view.Background());
    int drawn = 0;
    for (int y = image.top; y < image.bottom; ++y)
        for (int x = image.left; x < image.right; ++x)
            drawn += at(x, y) != view.Background();
    EXPECT_GT(drawn, 200);

    // A path the shell has no icon for adds nothing.
    view.Add(L"C:\\no such folder\\nothing.exe");
    EXPECT_EQ(view.Icons().size(), 4u);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_P(IconViews, ADeleteRewritesTheSectionAndRemovesOnlyPicturesNothingElseShows)
{
    const std::vector<IconSpec> icons{{L"fixed.png", L"Fixed", L"C:\\fixed.exe", true},
                                      {L"shared.png", L"One", L"C:\\one.exe"},
                                      {L"shared.png", L"Two", L"C:\\two.exe"},
                                      {L"..\\outside.png", L"Out", L"C:\\out.exe"}};
    IconViewRig& view = Open(icons, [](const std::wstring& folder) {
        for (const wchar_t* name :
             {L"fixed.png", L"shared.png", L"sharedSel.png", L"..\\outside.png", L"..\\outsideSel.png"})
            CopyIcon(folder, name);
    });
    const std::wstring folder = view.PictureFolder();

    // An added icon's delete takes its own pair of pictures.
    view.Add(test::NOTEPAD_EXE);
    ASSERT_EQ(view.Icons().size(), 5u);
    view.Delete(4);
    EXPECT_EQ(view.Icons().size(), 4u);
    EXPECT_FALSE(test::FileExists(folder + L"notepad.png"));
    EXPECT_FALSE(test::FileExists(folder + L"notepadSel.png"));

    // The second of four: indices 0 to 2 in display order, the keys of 3 gone.
    view.Delete(1);
    EXPECT_EQ(view.SectionLines().size(), 1u + 3 * 5);
    EXPECT_EQ(view.Count(), 3);
    EXPECT_EQ(view.Value(L"TEXT", 1), L"Two");
    // Written back as read: the next start finds the same file.
    EXPECT_EQ(view.Value(L"IMAGEPATH", 2), L"..\\outside.png");
    EXPECT_EQ(view.Value(L"EXEPATH", 3), L"");
    EXPECT_TRUE(test::FileExists(folder + L"shared.png")) << "\"Two\" still shows it";
    EXPECT_EQ(view.MenuTarget(), nullptr);
    EXPECT_EQ(view.Selected(), nullptr);

    view.Delete(1);
    EXPECT_FALSE(test::FileExists(folder + L"shared.png"));
    EXPECT_FALSE(test::FileExists(folder + L"sharedSel.png"));

    // A picture path that leads out of the folder is never followed.
    view.Delete(1);
    EXPECT_TRUE(test::FileExists(folder + L"..\\outside.png"));
    EXPECT_TRUE(test::FileExists(folder + L"..\\outsideSel.png"));
    ASSERT_EQ(view.Icons().size(), 1u);

    // The read-only icon stays, and its section is not touched.
    const std::vector<std::string> section = view.SectionLines();
    view.Delete(0);
    EXPECT_EQ(view.Icons().size(), 1u);
    EXPECT_EQ(view.SectionLines(), section);
    EXPECT_EQ(view.Value(L"READONLY", 0), L"1");
    EXPECT_TRUE(test::FileExists(folder + L"fixed.png"));
    view.ExpectMatchesFile();
}

TEST_P(IconViews, ADeleteBesideAPictureInASubfolderKeepsItsPath)
{
    IconViewRig* view = &Open({{L"sub\\a.png", L"A", L"C:\\a.exe"}, {L"icon.png", L"B", L"C:\\b.exe"}},
                              [](const std::wstring& folder) {
                                  ASSERT_TRUE(CreateDirectoryW((folder + L"sub").c_str(), nullptr));
                                  CopyIcon(folder, L"sub\\a.png");
                              });
    view->Delete(1);
    ASSERT_EQ(view->Icons().size(), 1u);
    EXPECT_EQ(view->Value(L"IMAGEPATH", 0), L"sub\\a.png");
    view->ExpectStartable();

    view = &Restart();
    ASSERT_EQ(view->Icons().size(), 1u);
    EXPECT_EQ(view->Icon(0)->GetImagePath(), view->PictureFolder() + L"sub\\a.png");
}

TEST_P(IconViews, AnEditWhoseSaveFailsChangesNothing)
{
    IconViewRig& view = Open(test::Apps(3));
    const std::wstring folder = view.PictureFolder();
    const std::wstring ini = view.IniPath();
    const std::string before = Bytes(ini);
    test::MessageBoxCatcher boxes;
    ASSERT_TRUE(SetFileAttributesW(ini.c_str(), FILE_ATTRIBUTE_READONLY));

    view.Add(test::NOTEPAD_EXE);
    EXPECT_EQ(view.Icons().size(), 3u);
    EXPECT_FALSE(test::FileExists(folder + L"notepad.png")) << "the pictures made for it go with it";
    EXPECT_FALSE(test::FileExists(folder + L"notepadSel.png"));

    view.Delete(1);
    ASSERT_EQ(view.Icons().size(), 3u);
    EXPECT_EQ(view.Icon(1)->GetCaption(), L"App1");

    const POINT from = view.At(*view.Icon(0)), to = view.At(*view.Icon(2));
    ASSERT_TRUE(view.Lift(0));
    view.input.MoveAlong(from, to, 25);
    view.input.Release(to);
    EXPECT_FALSE(view.IsCarrying());
    EXPECT_EQ(view.Captions(), (std::vector<std::wstring>{L"App0", L"App1", L"App2"})) << "back where it was lifted";
    EXPECT_EQ(Bytes(ini), before);
    view.ExpectMatchesFile();

    // Writable again, the next add takes the next index: no gap, no stray count.
    ASSERT_TRUE(SetFileAttributesW(ini.c_str(), FILE_ATTRIBUTE_NORMAL));
    view.Add(test::NOTEPAD_EXE);
    ASSERT_EQ(view.Icons().size(), 4u);
    EXPECT_EQ(view.Value(L"TEXT", 1), L"App1");
    EXPECT_EQ(view.Value(L"TEXT", 3), L"notepad");
    EXPECT_EQ(view.SectionLines().size(), 1u + 4 * 5);
    view.ExpectMatchesFile();
    EXPECT_TRUE(boxes.Boxes().empty()) << "a failed save says nothing";
}

// Icon 0's picture red, in a subfolder: a rewrite must keep the path as it was read.
std::vector<IconSpec> RedFirst(int count)
{
    std::vector<IconSpec> icons = test::Apps(count);
    icons[0].image = L"sub\\red.png";
    return icons;
}
void WriteRed(const std::wstring& folder)
{
    ASSERT_TRUE(CreateDirectoryW((folder + L"sub").c_str(), nullptr));
    ASSERT_TRUE(test::WritePng(folder + L"sub\\red.png", 60, 60, [](int, int) { return test::Opaque(255, 0, 0); }));
}

TEST_P(IconViews, ADropInAnotherSlotMovesTheIconThereAndRewritesTheSection)
{
    const int n = GetParam().icons;
    IconViewRig& view = Open(RedFirst(n), WriteRed);
    const POINT from = view.At(*view.Icon(0)), to = view.At(*view.Icon(4));
    ASSERT_TRUE(view.Lift(0)) << "the hold did not lift";
    EXPECT_EQ(GetCapture(), view.Hwnd());
    ASSERT_NE(view.Lifted(), nullptr);
    EXPECT_EQ(view.Lifted()->GetCaption(), L"App0");
    EXPECT_EQ(view.Icons().size(), static_cast<size_t>(n - 1)) << "out of the list while carried";
    view.input.MoveAlong(from, to, 25);
    view.input.Release(to);

    EXPECT_FALSE(view.IsCarrying());
    EXPECT_NE(GetCapture(), view.Hwnd());
    std::vector<std::wstring> order;
    for (int k : {1, 2, 3, 4, 0})
        order.push_back(L"App" + std::to_wstring(k));
    for (int k = 5; k < n; ++k)
        order.push_back(L"App" + std::to_wstring(k));
    EXPECT_EQ(view.Captions(), order);
    EXPECT_EQ(view.SectionLines().size(), 1u + 5 * static_cast<size_t>(n));
    EXPECT_EQ(view.Value(L"IMAGEPATH", 0), L"icon.png");
    EXPECT_EQ(view.Value(L"TEXT", 0), L"App1");
    EXPECT_EQ(view.Value(L"IMAGEPATH", 4), L"sub\\red.png");
    EXPECT_EQ(view.Value(L"TEXT", 4), L"App0");
    view.ExpectMatchesFile();
    EXPECT_TRUE(view.Opened().empty()) << "a lift never launches";
}

TEST_P(IconViews, EscALostCaptureOrAnotherPressPutsACarriedIconBack)
{
    const struct {
        const char* how;
        void (*cancel)(IconViewRig&);
    } ways[] = {
        {"Esc", [](IconViewRig& view) { EXPECT_TRUE(view.input.Key(VK_ESCAPE)) << "kept while an icon is carried"; }},
        {"a lost capture", [](IconViewRig&) { ReleaseCapture(); }},
        {"a second finger", [](IconViewRig& view) { view.input.Press(view.Empty()); }},
        {"a right press", [](IconViewRig& view) { view.input.RightPress(view.Empty()); }},
    };
    for (const auto& way : ways) {
        IconViewRig& view = Open();
        const std::string before = Bytes(view.IniPath());
        const size_t count = view.Icons().size();
        const POINT from = view.At(*view.Icon(0)), to = view.At(*view.Icon(5));
        ASSERT_TRUE(view.Lift(0)) << way.how;
        view.input.MoveAlong(from, to, 25);
        way.cancel(view);
        EXPECT_FALSE(view.IsCarrying()) << way.how;
        EXPECT_EQ(view.Lifted(), nullptr) << way.how;
        view.input.Release(to);
        EXPECT_EQ(view.Icons().size(), count) << way.how;
        EXPECT_EQ(view.Icon(0)->GetCaption(), L"App0") << way.how << ": back where it came from";
        EXPECT_EQ(Bytes(view.IniPath()), before) << way.how;
        EXPECT_TRUE(view.Opened().empty()) << way.how;
    }
}

TEST_P(IconViews, AReadOnlyIconIsNeverLiftedAndItsTapLaunches)
{
    std::vector<IconSpec> icons = test::Apps(GetParam().icons);
    icons[0].readOnly = true;
    IconViewRig& view = Open(icons);

    // A press on an icon that may move times the hold.
    const POINT other = view.At(*view.Icon(1));
    view.input.Press(other);
    EXPECT_TRUE(test::StopTimer(view.Hwnd(), TIMER_ICON_CARRY));
    view.input.Release(other);

    const POINT pt = view.At(*view.Icon(0));
    view.input.PlaceCursor(pt);
    view.input.Press(pt);
    EXPECT_FALSE(test::StopTimer(view.Hwnd(), TIMER_ICON_CARRY)) << "no hold is timed";
    // However long it is held.
    view.input.Elapse(3 * LIFT_HOLD_MS);
    view.input.Tick(TIMER_ICON_CARRY);
    EXPECT_FALSE(view.IsCarrying());
    view.input.Release(pt);
    EXPECT_EQ(view.Opened(), (std::vector<std::wstring>{L"open|C:\\apps\\app1.exe||1", L"open|C:\\apps\\app0.exe||1"}));
}

INSTANTIATE_TEST_SUITE_P(BothViews, IconViews, testing::ValuesIn(ROWS),
                         [](const testing::TestParamInfo<ViewRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumora
