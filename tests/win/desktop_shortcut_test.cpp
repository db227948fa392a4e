// Adding and deleting desktop icons through the view's two messages: the
// keys written, the pictures made or kept, and what a delete may remove.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "desktop/lumora_view_win.h"
#include "home/config.h"
#include "home/load_order.h"
#include "shortcut/add_shortcut_menu_win.h"
#include "shortcut/icon_picture_win.h"
#include "shortcut_fixture.h"

namespace lumora {
namespace {

using test::FixtureIcon;
using test::Pt;
using test::ShortcutInstall;

// Drives a real desktop view by window messages and checks three things after each add or delete:
// the section in IconConfig.ini, the picture files on disk and the live icons of page 0. Each test
// writes an installation first and only then builds a Desktop over it, because the view takes its
// icons from those files at start-up. Later checks go back to the disk, and some tests close the
// view and start a second one on the same files to prove that what was saved can be loaded again.
// One static host window is shared by all these views.
class CHost : public CWnd {};

// One host window of the screen's size for all tests: Wine takes two
// seconds to take such a window down.
HWND Host()
{
    // Static, so the window outlives each test. The handle check makes the class registration and
    // the creation happen on the first call only.
    static CHost host;
    if (!host.GetSafeHwnd()) {
        EXPECT_TRUE(CWnd::RegisterWindowClass(L"LumoraDesktopShortcutHost"));
        EXPECT_TRUE(host.CreateEx(WS_EX_TOOLWINDOW, L"LumoraDesktopShortcutHost", L"", WS_POPUP | WS_CLIPCHILDREN,
                                  RECT{0, 0, 1024, 600}, nullptr));
        // Shown without activation, so the tests don't take the focus from whatever window has it.
        host.ShowWindow(SW_SHOWNOACTIVATE);
    }
    return host.GetSafeHwnd();
}

// One running view over an installation on disk. The installation must be complete, including
// direct edits to its ini file, before this is constructed.
class Desktop {
public:
    explicit Desktop(ShortcutInstall& install) : m_env(install)
    {
        m_view = std::make_unique<CLumoraView>(m_env.context);
        EXPECT_TRUE(m_view->Create(Host(), RECT{0, 0, 1024, 600}));
        m_view->OnInitialUpdate();
        // Start-up leaves some work until after the first paint. Finishing it here means the
        // messages a test sends meet a view that is completely set up.
        m_view->CompleteStartup();
        UpdateWindow(m_view->GetSafeHwnd());
    }
    // The view goes first, while the environment whose context it was given still exists. A test
    // that restarts closes this scope before it builds the next Desktop.
    ~Desktop() { m_view.reset(); }

    CLumoraView& View() { return *m_view; }
    HWND Hwnd() { return m_view->GetSafeHwnd(); }
    // The live list, not a copy: indices shift after a delete, so a test must count again from the
    // current order.
    std::vector<std::unique_ptr<IconItem>>& Page() { return m_view->GetPages()[0]; }
    // SendMessageW returns only after the view has handled the message, so files and icons can be
    // checked at once and the path need only live for the call.
    void Add(const wchar_t* program) { SendMessageW(Hwnd(), WM_ADD_SHORTCUT, 0, reinterpret_cast<LPARAM>(program)); }
    // A right press on icon i, then the request the menu would send.
    void Delete(int i)
    {
        // The icon's rectangle is used as client coordinates unchanged, which holds only while the
        // view is scrolled to page 0. Five pixels in from the corner is enough to hit the icon.
        const Rect r = Page()[static_cast<size_t>(i)]->GetRect();
        SendMessageW(Hwnd(), WM_RBUTTONDOWN, 0, Pt(r.left + 5, r.top + 5));
        // The delete message carries no index; the view acts on the icon that the right press made
        // its menu target. If the press missed, this assertion leaves the helper before anything
        // is deleted, but the calling test goes on.
        ASSERT_EQ(m_view->GetMenuTarget(), Page()[static_cast<size_t>(i)].get());
        SendMessageW(Hwnd(), WM_DELETE_SHORTCUT, 0, 0);
    }

private:
    // Declared before the view, so it is constructed earlier and destroyed later.
    test::Environment m_env;
    std::unique_ptr<CLumoraView> m_view;
};

// The section's raw lines in file order, so that comparing two results also shows keys that were
// added, lost or moved.
std::vector<std::string> Section(const ShortcutInstall& install)
{
    return test::SectionLines(install.Program() + L"IconConfig.ini", "DESKTOP_1");
}

TEST(DesktopShortcut, AddWritesTheCountAndTheFiveKeysOfTheNewIndexOnly)
{
    ShortcutInstall install;
    install.desktop.icons = {{FixtureIcon{}, FixtureIcon{}, FixtureIcon{}}};
    ASSERT_TRUE(install.Write());
    const std::vector<std::string> before = Section(install);
    // One count line and five keys for each icon: 1 + 3 * 5 = 16.
    ASSERT_EQ(before.size(), 16u);
    ASSERT_EQ(before[0], "DESKTOP_ICONTOTALNUMBER=3");
    Desktop desktop(install);

    test::MessageBoxCatcher boxes;
    desktop.Add(test::NOTEPAD_EXE);
    EXPECT_TRUE(boxes.Boxes().empty());

    // The expected section is the old one with a new count and five lines appended, so the
    // comparison also proves that the fifteen lines of icons 0 to 2 kept their text and order. The
    // new index is the old count, 3.
    std::vector<std::string> expected = before;
    expected[0] = "DESKTOP_ICONTOTALNUMBER=4";
    for (const char* line : {"DESKTOP_ICON_IMAGEPATH_3=notepad.png", "DESKTOP_ICON_TEXT_3=notepad",
                             "DESKTOP_ICON_EXEPATH_3=C:\\windows\\system32\\notepad.exe",
                             "DESKTOP_ICON_PARAM_3=", "DESKTOP_ICON_READONLY_3=0"})
        expected.push_back(line);
    EXPECT_EQ(Section(install), expected);

    const Folders f = install.GetFolders();
    ASSERT_EQ(desktop.Page().size(), 4u);
    // The page owns the icon through a unique_ptr, so this pointer stays good even if the vector
    // grows.
    IconItem* added = desktop.Page()[3].get();
    EXPECT_EQ(added->GetImagePath(), f.desktopPic + L"notepad.png");
    EXPECT_EQ(added->GetCaption(), L"notepad");
    EXPECT_FALSE(added->IsSelected());
    EXPECT_TRUE(test::FileExists(f.desktopPic + L"notepad.png"));
    EXPECT_TRUE(test::FileExists(f.desktopPic + L"notepadSel.png"));

    // It shows where the layout put it: the icon over the wallpaper, whose
    // key-coloured square lets the wallpaper through.
    const Rect image = added->GetImageRect();
    const test::Screenshot shot = test::CaptureClient(desktop.Hwnd());
    // The mask drops the alpha byte, since the screenshot's pixels are compared as plain RGB.
    const uint32_t wallpaper = test::look::Wallpaper(0) & 0xFFFFFF;
    EXPECT_EQ(shot.At(image.left + 1, image.top + 1), wallpaper);
    // Counts the pixels that differ from the wallpaper. A picture that was placed but came out
    // wholly transparent would give 0 and fail.
    int drawn = 0;
    for (int y = image.top; y < image.bottom; ++y)
        for (int x = image.left; x < image.right; ++x)
            drawn += shot.At(x, y) != wallpaper;
    EXPECT_GT(drawn, 200);

    // A path the shell has no icon for adds nothing.
    desktop.Add(L"C:\\no such folder\\nothing.exe");
    EXPECT_EQ(desktop.Page().size(), 4u);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(DesktopShortcut, APreparedBitmapIsUsedAndAnUnsavablePictureAddsNothing)
{
    ShortcutInstall install;
    install.desktop.icons = {{FixtureIcon{}}};
    ASSERT_TRUE(install.Write());
    const Folders f = install.GetFolders();
    const std::wstring prepared = test::SourcePath(L"tests/win/fixtures/picture/opaque.bmp");
    // The name matters: a bitmap called after the program, notepad.bmp for notepad.exe, is taken
    // in place of the program's own icon, and no PNG pair is made.
    ASSERT_TRUE(CopyFileW(prepared.c_str(), (f.desktopPic + L"notepad.bmp").c_str(), FALSE));
    Desktop desktop(install);

    desktop.Add(test::NOTEPAD_EXE);
    ASSERT_EQ(desktop.Page().size(), 2u);
    EXPECT_EQ(desktop.Page()[1]->GetImagePath(), f.desktopPic + L"notepad.bmp");
    EXPECT_FALSE(test::FileExists(f.desktopPic + L"notepad.png"));
    EXPECT_FALSE(test::FileExists(f.desktopPic + L"notepadSel.png"));
    // The file holds the name relative to the picture folder, while the icon itself holds the full
    // path.
    EXPECT_EQ(install.Icons().GetString(L"DESKTOP_1", L"DESKTOP_ICON_IMAGEPATH_1"), L"notepad.bmp");

    // A prepared bitmap that is no picture: the home screen goes on, the file is untouched.
    const std::vector<std::string> before = Section(install);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the add reads it.
    std::ofstream(std::filesystem::path(f.desktopPic + L"notepad.bmp"), std::ios::binary) << "broken";
    test::MessageBoxCatcher boxes;
    desktop.Add(test::NOTEPAD_EXE);
    // A broken prepared bitmap is reported once, unlike a program without an icon or a failed
    // save, which add nothing silently.
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(desktop.Page().size(), 2u);
    EXPECT_EQ(Section(install), before);
}

TEST(DesktopShortcut, DeleteRewritesThePageAndRemovesOnlyUnsharedPicturesInsideTheFolder)
{
    ShortcutInstall install;
    // Each icon stands for one rule: 0 becomes read-only, 1 and 2 share a picture, and 3 points
    // outside the picture folder. Deleting index 1 three times therefore removes One, then Two,
    // then Out.
    install.desktop.icons = {
        {FixtureIcon{L"icon.png", L"Fixed", L"C:\\fixed.exe"}, FixtureIcon{L"shared.png", L"One", L"C:\\one.exe"},
         FixtureIcon{L"shared.png", L"Two", L"C:\\two.exe"}, FixtureIcon{L"..\\outside.png", L"Out", L"C:\\out.exe"}}};
    ASSERT_TRUE(install.Write());
    const Folders f = install.GetFolders();
    for (const std::wstring& copy : {f.desktopPic + L"shared.png", f.desktopPic + L"sharedSel.png",
                                     f.program + L"outside.png", f.program + L"outsideSel.png"})
        ASSERT_TRUE(CopyFileW((f.desktopPic + L"icon.png").c_str(), copy.c_str(), FALSE));
    {
        // The flag is set after the fixture has written the file and saved before the view starts,
        // because the view reads it at start-up.
        IniStore ini(install.Program() + L"IconConfig.ini");
        ini.SetInt(L"DESKTOP_1", L"DESKTOP_ICON_READONLY_0", 1);
        ASSERT_TRUE(ini.Save());
    }
    Desktop desktop(install);

    // The second of four: indices 0 to 2 in display order, the keys of 3 gone.
    desktop.Delete(1);
    std::vector<std::string> section = Section(install);
    // Down from 1 + 4 * 5 = 21 lines to 1 + 3 * 5 = 16, so the keys of index 3 are really gone and
    // not just empty.
    ASSERT_EQ(section.size(), 16u);
    EXPECT_EQ(section[0], "DESKTOP_ICONTOTALNUMBER=3");
    EXPECT_EQ(install.Icons().GetString(L"DESKTOP_1", L"DESKTOP_ICON_TEXT_1"), L"Two");
    // Written back as read: the next start finds the same file.
    EXPECT_EQ(install.Icons().GetString(L"DESKTOP_1", L"DESKTOP_ICON_IMAGEPATH_2"), L"..\\outside.png");
    EXPECT_EQ(install.Icons().GetString(L"DESKTOP_1", L"DESKTOP_ICON_EXEPATH_3"), L"");
    EXPECT_TRUE(test::FileExists(f.desktopPic + L"shared.png"));  // "Two" still shows it
    // Both would otherwise still point at the icon that was just destroyed.
    EXPECT_EQ(desktop.View().GetMenuTarget(), nullptr);
    EXPECT_EQ(desktop.View().GetSelected(), nullptr);

    // Index 1 is now "Two", the last icon on shared.png, so this time the picture and its selected
    // partner go too.
    desktop.Delete(1);
    EXPECT_FALSE(test::FileExists(f.desktopPic + L"shared.png"));
    EXPECT_FALSE(test::FileExists(f.desktopPic + L"sharedSel.png"));

    // A picture path that leads out of the folder is never followed.
    desktop.Delete(1);
    EXPECT_TRUE(test::FileExists(f.program + L"outside.png"));
    EXPECT_TRUE(test::FileExists(f.program + L"outsideSel.png"));
    ASSERT_EQ(desktop.Page().size(), 1u);

    // The read-only icon survives, and its section is not touched.
    section = Section(install);
    // The helper's own assertion shows that a read-only icon still becomes the menu target, so it
    // is the delete request that is refused.
    desktop.Delete(0);
    EXPECT_EQ(desktop.Page().size(), 1u);
    EXPECT_EQ(Section(install), section);
    EXPECT_TRUE(test::FileExists(f.desktopPic + L"icon.png"));
}

// Read in binary, so line endings count in a comparison. A file that can't be opened gives an
// empty string.
std::string Bytes(const std::wstring& path)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What the next start loads is there: a start-up that would end over a
// missing picture fails here instead of ending the test program.
void ExpectStartable(const ShortcutInstall& install)
{
    const Folders f = install.GetFolders();
    const DesktopConfig config = ReadDesktopConfig(install.Program() + L"IconConfig.ini");
    // The list of files comes from the configuration just read from disk, so a path damaged by a
    // rewrite shows up here along with its load step's own failure text.
    for (const LoadStep& step : DesktopLoadSteps(config, f))
        EXPECT_TRUE(test::FileExists(step.path)) << step.failure;
}

TEST(DesktopShortcut, ADeleteBesideAPictureInASubfolderKeepsItsPath)
{
    ShortcutInstall install;
    install.desktop.icons = {{FixtureIcon{L"sub\\a.png", L"A", L"C:\\a.exe"}, FixtureIcon{}}};
    ASSERT_TRUE(install.Write());
    const Folders f = install.GetFolders();
    ASSERT_TRUE(CreateDirectoryW((f.desktopPic + L"sub").c_str(), nullptr));
    ASSERT_TRUE(CopyFileW((f.desktopPic + L"icon.png").c_str(), (f.desktopPic + L"sub\\a.png").c_str(), FALSE));
    {
        Desktop desktop(install);
        // The deleted icon is the other one, but a delete rewrites the whole page. If only the
        // file name were written back, sub\a.png would become a.png and the next start would not
        // find it.
        desktop.Delete(1);
    }
    EXPECT_EQ(install.Icons().GetString(L"DESKTOP_1", L"DESKTOP_ICON_IMAGEPATH_0"), L"sub\\a.png");
    ExpectStartable(install);
    Desktop restarted(install);
    ASSERT_EQ(restarted.Page().size(), 1u);
    EXPECT_EQ(restarted.Page()[0]->GetImagePath(), f.desktopPic + L"sub\\a.png");
}

TEST(DesktopShortcut, AnAddNeverTakesAPictureAnotherIconUses)
{
    ShortcutInstall install;
    install.desktop.icons = {{FixtureIcon{L"notepad.png", L"notepad", test::NOTEPAD_EXE}}};
    ASSERT_TRUE(install.Write());
    const Folders f = install.GetFolders();
    ASSERT_TRUE(CopyFileW((f.desktopPic + L"icon.png").c_str(), (f.desktopPic + L"notepad.png").c_str(), FALSE));
    // A program whose own picture would be notepad.png's selected picture.
    const std::wstring notepadSel = install.Program() + L"notepadSel.exe";
    // The file name alone decides the picture's name, so a copy of the same program is enough to
    // ask for notepadSel.png.
    ASSERT_TRUE(CopyFileW(test::NOTEPAD_EXE, notepadSel.c_str(), FALSE));
    const std::string art = Bytes(f.desktopPic + L"notepad.png");
    {
        Desktop desktop(install);
        desktop.Add(test::NOTEPAD_EXE);
        desktop.Add(notepadSel.c_str());
        ASSERT_EQ(desktop.Page().size(), 3u);
        // notepad.png is in use, so the new icon gets the next free name, notepad-2.png, with
        // notepad-2Sel.png as its selected picture.
        EXPECT_EQ(desktop.Page()[1]->GetImagePath(), f.desktopPic + L"notepad-2.png");
        // No notepadSel.png exists on disk, yet the name counts as taken because it belongs to
        // notepad.png as its selected picture.
        EXPECT_EQ(desktop.Page()[2]->GetImagePath(), f.desktopPic + L"notepadSel-2.png");
        EXPECT_EQ(Bytes(f.desktopPic + L"notepad.png"), art);
        EXPECT_FALSE(test::FileExists(f.desktopPic + L"notepadSel.png"));
        EXPECT_EQ(install.Icons().GetString(L"DESKTOP_1", L"DESKTOP_ICON_IMAGEPATH_2"), L"notepadSel-2.png");

        // Deleting an added icon takes only its own pair.
        desktop.Delete(1);
        EXPECT_FALSE(test::FileExists(f.desktopPic + L"notepad-2.png"));
        EXPECT_FALSE(test::FileExists(f.desktopPic + L"notepad-2Sel.png"));
        EXPECT_EQ(Bytes(f.desktopPic + L"notepad.png"), art);
        EXPECT_TRUE(test::FileExists(f.desktopPic + L"notepadSel-2.png"));
        EXPECT_TRUE(test::FileExists(f.desktopPic + L"notepadSel-2Sel.png"));
    }
    ExpectStartable(install);
    Desktop restarted(install);
    // The original icon and the one from notepadSel.exe remain, now at indices 0 and 1.
    ASSERT_EQ(restarted.Page().size(), 2u);
    EXPECT_EQ(restarted.Page()[0]->GetImagePath(), f.desktopPic + L"notepad.png");
    EXPECT_EQ(restarted.Page()[1]->GetImagePath(), f.desktopPic + L"notepadSel-2.png");

    // With no icon left on it, a name is free again and overwritten as before.
    restarted.Delete(0);
    EXPECT_FALSE(test::FileExists(f.desktopPic + L"notepad.png"));
    restarted.Add(test::NOTEPAD_EXE);
    EXPECT_EQ(restarted.Page().back()->GetImagePath(), f.desktopPic + L"notepad.png");
}

// Page 0 as the next start reads it, and as the screen shows it.
void ExpectPageMatchesFile(Desktop& desktop, const ShortcutInstall& install)
{
    ExpectStartable(install);
    const DesktopConfig config = ReadDesktopConfig(install.Program() + L"IconConfig.ini");
    // Fatal, because the checks below index the first page.
    ASSERT_FALSE(config.pages.empty());
    // The stored count is read directly and compared with the records parsed, so a count that
    // promises more icons than the reader finds is noticed.
    EXPECT_EQ(install.Icons().GetInt(L"DESKTOP_1", L"DESKTOP_ICONTOTALNUMBER"),
              static_cast<int>(config.pages[0].size()));
    // The icons on screen are turned back into records with paths relative to the picture folder,
    // the form in which the file keeps them.
    EXPECT_EQ(RecordsOf(desktop.Page(), install.GetFolders().desktopPic), config.pages[0]);
}

TEST(DesktopShortcut, AnAddOrDeleteWhoseSaveFailsChangesNothing)
{
    ShortcutInstall install;
    install.desktop.icons = {{FixtureIcon{}, FixtureIcon{L"icon.png", L"B", L"C:\\b.exe"}, FixtureIcon{}}};
    ASSERT_TRUE(install.Write());
    const Folders f = install.GetFolders();
    const std::wstring ini = install.Program() + L"IconConfig.ini";
    const std::string before = Bytes(ini);
    Desktop desktop(install);
    test::MessageBoxCatcher boxes;
    // Set once the view is running, so start-up is unaffected and only the saves fail.
    ASSERT_TRUE(SetFileAttributesW(ini.c_str(), FILE_ATTRIBUTE_READONLY));

    desktop.Add(test::NOTEPAD_EXE);
    EXPECT_EQ(desktop.Page().size(), 3u);
    EXPECT_FALSE(test::FileExists(f.desktopPic + L"notepad.png")) << "the pictures made for it go with it";
    EXPECT_FALSE(test::FileExists(f.desktopPic + L"notepadSel.png"));
    desktop.Delete(1);
    ASSERT_EQ(desktop.Page().size(), 3u);
    // "B" still at index 1 shows that the failed delete left the order alone as well as the number
    // of icons.
    EXPECT_EQ(desktop.Page()[1]->GetCaption(), L"B");
    EXPECT_EQ(Bytes(ini), before);
    ExpectPageMatchesFile(desktop, install);

    // Writable again, the next add takes the next index over nobody's keys.
    ASSERT_TRUE(SetFileAttributesW(ini.c_str(), FILE_ATTRIBUTE_NORMAL));
    desktop.Add(test::NOTEPAD_EXE);
    ASSERT_EQ(desktop.Page().size(), 4u);
    // The failed add and delete left nothing behind: "B" keeps index 1 and the new icon takes
    // index 3, the old count.
    EXPECT_EQ(install.Icons().GetString(L"DESKTOP_1", L"DESKTOP_ICON_TEXT_1"), L"B");
    EXPECT_EQ(install.Icons().GetString(L"DESKTOP_1", L"DESKTOP_ICON_TEXT_3"), L"notepad");
    ExpectPageMatchesFile(desktop, install);
    EXPECT_TRUE(boxes.Boxes().empty()) << "a failed save says nothing";
}

}  // namespace
}  // namespace lumora
