/*
 * Checks the rules that tie icons to their picture files: how a path is recorded, which names a
 * new icon may take, and which pictures may go with a deleted icon. The tests feed tables of paths
 * to free functions, and the one file they parse is a string in memory. Pictures of other icons
 * pass through PicturesInUse first, and its result is what FreePictureNames and PicturesToRemove
 * compare against.
 */
#include "shortcut/icon_list.h"

#include "framework/ini_store.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

const std::wstring kFolder = L"C:\\L\\pic\\";

// A path under the folder loses just that prefix and keeps its own spelling, even a leading "..\";
// a path elsewhere shrinks to its file name.
TEST(IconListTest, RecordsAPicturePathRelativeToItsFolderAsRead)
{
    const struct {
        std::wstring path, recorded;
    } cases[] = {
        {kFolder + L"a.png", L"a.png"},
        {kFolder + L"sub\\a.png", L"sub\\a.png"},
        {kFolder + L"..\\outside.png", L"..\\outside.png"},
        {L"c:\\l\\PIC\\Sub\\a.png", L"Sub\\a.png"},  // the folder matched without regard to case
        {L"D:\\elsewhere\\b.png", L"b.png"},
        {L"b.png", L"b.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecordedPicturePath(c.path, kFolder), c.recorded) << c.path;
}

// A name is free only if neither the picture nor its Sel.png partner meets a picture in use or
// that picture's partner. The check runs both ways, as the two fooSel cases show.
TEST(IconListTest, AnAddTakesNoNameAnotherIconUses)
{
    // The names come in by value, so adding the folder leaves the case table untouched.
    const auto inUse = [](std::vector<std::wstring> names) {
        for (auto& n : names)
            n = kFolder + n;
        return PicturesInUse(names);
    };
    const struct {
        const char* what;
        std::vector<std::wstring> icons;  // pictures of the view's icons
        std::wstring base, picture;
    } cases[] = {
        {"free name", {L"calc.png"}, L"notepad", L"notepad.png"},
        {"a file nobody uses is overwritten", {}, L"notepad", L"notepad.png"},
        {"taken by another icon", {L"NOTEPAD.png"}, L"notepad", L"notepad-2.png"},
        {"the next number", {L"notepad.png", L"notepad-2.png"}, L"notepad", L"notepad-3.png"},
        {"a bitmap of the same name holds no png", {L"notepad.bmp"}, L"notepad", L"notepad.png"},
        {"fooSel.png is foo.png's selected picture", {L"foo.png"}, L"fooSel", L"fooSel-2.png"},
        {"foo's selected picture would be fooSel's picture", {L"fooSel.png"}, L"foo", L"foo-2.png"},
        {"in a subfolder is another file", {L"sub\\notepad.png"}, L"notepad", L"notepad.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PictureNames names = FreePictureNames(kFolder, c.base, inUse(c.icons));
        EXPECT_EQ(names.picture, kFolder + c.picture);
        // Dropping the four characters of ".png" puts the number before the suffix: notepad-2.png
        // pairs with notepad-2Sel.png.
        EXPECT_EQ(names.selected, kFolder + c.picture.substr(0, c.picture.size() - 4) + L"Sel.png");
    }
}

TEST(IconListTest, ADeleteSavesTheRestAndRemovesOnlyUnusedPicturesAfterTheSave)
{
    // The last field is true only in the second record, and index 1 is refused below together with
    // -1 and 3, which lie outside the list.
    const std::vector<IconRecord> list{{L"a.png", L"A", L"a.exe", L"", false},
                                       {L"b.png", L"B", L"b.exe", L"", true},
                                       {L"c.png", L"C", L"c.exe", L"", false}};
    const IconDelete plan = PlanDelete(list, 0);
    ASSERT_FALSE(plan.refused);
    EXPECT_EQ(plan.save, (std::vector<IconRecord>{list[1], list[2]}));
    for (int refused : {1, -1, 3})
        EXPECT_TRUE(PlanDelete(list, refused).refused) << refused;

    const std::wstring a = kFolder + L"a.png", aSel = kFolder + L"aSel.png";
    const struct {
        const char* what;
        bool saved;
        std::wstring picture;
        // Pictures of the icons that stay after the delete. The two files of a pair are judged
        // separately: with a.png still in use, deleting the icon on aSel.png keeps aSel.png as a's
        // partner, yet removes aSelSel.png.
        std::vector<std::wstring> remaining;
        std::vector<std::wstring> removed;
    } cases[] = {
        {"unused pair", true, a, {kFolder + L"b.png"}, {a, aSel}},
        {"the save failed", false, a, {kFolder + L"b.png"}, {}},
        {"another icon shows the same picture", true, a, {a}, {}},
        {"another icon's picture is the selected one", true, a, {aSel}, {a}},
        {"the picture is another icon's selected one", true, aSel, {a}, {kFolder + L"aSelSel.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::wstring> inUse = PicturesInUse(c.remaining);
        EXPECT_EQ(PicturesToRemove(c.saved, c.picture, inUse, kFolder), c.removed);
    }
}

TEST(IconListTest, APictureAnyFileNamesStaysWhateverItsSpelling)
{
    // The bar deletes its last icon on pic\x.png; the desktop's file may
    // still name the same file, by any spelling, or past its count.
    const std::wstring desk = L"C:\\L\\desktopshotcutpic\\", pic = L"C:\\L\\pic\\";
    const struct {
        const char* what;
        std::string iconConfig;
        bool kept;
    } cases[] = {
        {"another folder's file", "[DESKTOP_1]\r\nDESKTOP_ICONTOTALNUMBER=1\r\nDESKTOP_ICON_IMAGEPATH_0=x.png\r\n",
         false},
        {"up and over", "[DESKTOP_1]\r\nDESKTOP_ICON_IMAGEPATH_0=..\\pic\\x.png\r\n", true},
        {"other case, dots, slashes", "[DESKTOP_2]\r\ndesktop_icon_imagepath_0=.././PIC//X.png\r\n", true},
        {"past the count", "[DESKTOP_1]\r\nDESKTOP_ICONTOTALNUMBER=0\r\nDESKTOP_ICON_IMAGEPATH_7=..\\pic\\x.png\r\n",
         true},
        {"another key", "[DESKTOP_1]\r\nDESKTOP_ICON_TEXT_0=..\\pic\\x.png\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Names in the file are relative to desk, not to pic: "..\pic\x.png" leads to the bar's
        // picture, while plain "x.png" is a file in the desktop's own folder.
        const std::vector<std::wstring> inUse = PicturesInUse(PicturesNamedBy(IniStore::FromBytes(c.iconConfig), desk));
        const std::vector<std::wstring> removed = PicturesToRemove(true, pic + L"x.png", inUse, pic);
        EXPECT_EQ(removed.empty(), c.kept);
    }
}

}  // namespace
}  // namespace lumora
