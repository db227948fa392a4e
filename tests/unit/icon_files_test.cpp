// Names of generated icon pictures, and which files a delete may remove.
#include "shortcut/icon_files.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(IconFiles, ProgramBaseName)
{
    const struct {
        const wchar_t* path;
        const wchar_t* base;
    } cases[] = {
        {L"C:\\Tools\\notepad.exe", L"notepad"},
        {L"C:\\my.tools\\setup.v2.exe", L"setup.v2"},
        {L"notepad.exe", L"notepad"},
        {L"C:\\Tools\\readme", L""},     // no dot in the name
        {L"C:\\my.tools\\readme", L""},  // a dot in the folder does not count
        {L"C:\\Tools\\.exe", L""},
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgramBaseName(c.path), c.base) << c.path;
}

TEST(IconFiles, InsideTheFolderOnly)
{
    const std::wstring folder = L"C:\\Lumora\\desktopshotcutpic\\";
    const struct {
        std::wstring path;
        bool inside;
    } cases[] = {
        {folder + L"notepad.png", true},
        {folder + L"games\\chess.png", true},
        {folder + L"games/chess.png", true},
        {L"c:\\lumora\\DESKTOPSHOTCUTPIC\\notepad.png", true},  // names are case-blind
        {folder + L"..\\IconConfig.ini", false},
        {folder + L"..\\..\\Windows\\win.ini", false},
        {folder + L"games\\..\\..\\x.png", false},
        {folder + L"./x.png", false},
        {folder + L"...\\x.png", false},
        {folder + L". .\\x.png", false},
        {folder + L"C:\\Windows\\win.ini", false},  // an absolute IMAGEPATH
        {folder + L"\\\\server\\share\\x.png", false},
        {folder + L"\\x.png", false},
        {folder + L"x.png:stream", false},
        {folder + L"games\\", false},
        {folder, false},
        {L"C:\\Lumora\\desktopshotcutpicture\\x.png", false},
        {L"C:\\Lumora\\pic\\x.png", false},
        {L"x.png", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsInsideFolder(c.path, folder), c.inside) << std::string(c.path.begin(), c.path.end());
    EXPECT_FALSE(IsInsideFolder(L"C:\\Lumora\\x.png", L"C:\\Lumora"));  // not a folder path
}

TEST(IconFiles, PicturesToDelete)
{
    const std::wstring folder = L"C:\\Lumora\\pic\\";
    using Files = std::vector<std::wstring>;
    EXPECT_EQ(PicturesToDelete(folder + L"notepad.png", folder),
              (Files{folder + L"notepad.png", folder + L"notepadSel.png"}));
    EXPECT_EQ(PicturesToDelete(folder + L"sub\\photo.jpg", folder),
              (Files{folder + L"sub\\photo.jpg", folder + L"sub\\photoSel.png"}));
    // Prepared bitmaps stay, whatever the case or surrounding space.
    EXPECT_EQ(PicturesToDelete(folder + L"mail.bmp", folder), Files{});
    EXPECT_EQ(PicturesToDelete(folder + L"mail.BMP ", folder), Files{});
    EXPECT_EQ(PicturesToDelete(folder + L"mail.bmpx", folder), Files{});  // three characters count
    // Without a dot there is no selected picture to name.
    EXPECT_EQ(PicturesToDelete(folder + L"mail", folder), Files{folder + L"mail"});
    // A dot only in the folder would name a file above it: left alone.
    EXPECT_EQ(PicturesToDelete(L"C:\\Lu.mora\\pic\\mail", L"C:\\Lu.mora\\pic\\"), Files{L"C:\\Lu.mora\\pic\\mail"});
    // Paths that lead out of the folder delete nothing.
    EXPECT_EQ(PicturesToDelete(folder + L"..\\..\\boot.png", folder), Files{});
    EXPECT_EQ(PicturesToDelete(folder + L"C:\\data\\photo.png", folder), Files{});
}

}  // namespace
}  // namespace lumora
