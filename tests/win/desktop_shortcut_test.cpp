// Adding desktop icons through the view's message: which pictures an add
// takes. What an add or a delete writes, and what a delete may remove, is
// the views' table's (icon_views_test.cpp).
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "desktop/lumora_view_win.h"
#include "icon_view_rigs.h"
#include "shortcut_fixture.h"

namespace lumora {
namespace {

using test::FixtureIcon;
using test::ShortcutInstall;

using Desktop = test::DesktopRig;

std::vector<std::string> Section(const ShortcutInstall& install)
{
    return test::SectionLines(install.Program() + L"IconConfig.ini", "DESKTOP_1");
}

TEST(DesktopShortcut, APreparedBitmapIsUsedAndAnUnsavablePictureAddsNothing)
{
    ShortcutInstall install;
    install.desktop.icons = {{FixtureIcon{}}};
    ASSERT_TRUE(install.Write());
    const Folders f = install.GetFolders();
    const std::wstring prepared = test::SourcePath(L"tests/win/fixtures/picture/opaque.bmp");
    ASSERT_TRUE(CopyFileW(prepared.c_str(), (f.desktopPic + L"notepad.bmp").c_str(), FALSE));
    Desktop desktop(install.desktop);

    desktop.Add(test::NOTEPAD_EXE);
    ASSERT_EQ(desktop.Icons().size(), 2u);
    EXPECT_EQ(desktop.Icons()[1]->GetImagePath(), f.desktopPic + L"notepad.bmp");
    EXPECT_FALSE(test::FileExists(f.desktopPic + L"notepad.png"));
    EXPECT_FALSE(test::FileExists(f.desktopPic + L"notepadSel.png"));
    EXPECT_EQ(install.Icons().GetString(L"DESKTOP_1", L"DESKTOP_ICON_IMAGEPATH_1"), L"notepad.bmp");

    // A prepared bitmap that is no picture: the home screen goes on, the file is untouched.
    const std::vector<std::string> before = Section(install);
    std::ofstream(std::filesystem::path(f.desktopPic + L"notepad.bmp"), std::ios::binary) << "broken";
    test::MessageBoxCatcher boxes;
    desktop.Add(test::NOTEPAD_EXE);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(desktop.Icons().size(), 2u);
    EXPECT_EQ(Section(install), before);
}

std::string Bytes(const std::wstring& path)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
    ASSERT_TRUE(CopyFileW(test::NOTEPAD_EXE, notepadSel.c_str(), FALSE));
    const std::string art = Bytes(f.desktopPic + L"notepad.png");
    {
        Desktop desktop(install.desktop);
        desktop.Add(test::NOTEPAD_EXE);
        desktop.Add(notepadSel.c_str());
        ASSERT_EQ(desktop.Icons().size(), 3u);
        EXPECT_EQ(desktop.Icons()[1]->GetImagePath(), f.desktopPic + L"notepad-2.png");
        EXPECT_EQ(desktop.Icons()[2]->GetImagePath(), f.desktopPic + L"notepadSel-2.png");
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
    test::ExpectDesktopStartable(install.desktop);
    Desktop restarted(install.desktop);
    ASSERT_EQ(restarted.Icons().size(), 2u);
    EXPECT_EQ(restarted.Icons()[0]->GetImagePath(), f.desktopPic + L"notepad.png");
    EXPECT_EQ(restarted.Icons()[1]->GetImagePath(), f.desktopPic + L"notepadSel-2.png");

    // With no icon left on it, a name is free again and overwritten as before.
    restarted.Delete(0);
    EXPECT_FALSE(test::FileExists(f.desktopPic + L"notepad.png"));
    restarted.Add(test::NOTEPAD_EXE);
    EXPECT_EQ(restarted.Icons().back()->GetImagePath(), f.desktopPic + L"notepad.png");
}

}  // namespace
}  // namespace lumora
