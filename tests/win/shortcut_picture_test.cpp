// Pictures of added icons: the program's icon on solid squares saved as an
// opaque PNG pair, the prepared-bitmap rule, refusals instead of a dead home
// screen, and deletes that stay inside the picture folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "framework/picture_win.h"
#include "home/icon_item_win.h"
#include "message_box_catcher.h"
#include "shortcut/icon_list.h"
#include "shortcut/icon_picture_win.h"
#include "win_test_util.h"

using namespace lumora;
using lumora::test::MessageBoxCatcher;
using lumora::test::TempDir;

namespace {

// The base name matters as much as the icon: the tests expect pictures called notepad.png,
// notepadSel.png or notepad.bmp.
const wchar_t NOTEPAD[] = L"C:\\windows\\system32\\notepad.exe";

// A file that cannot be opened gives an empty vector rather than an error, so callers check the
// size before they index.
std::vector<unsigned char> ReadBytes(const std::wstring& path)
{
    // Binary mode keeps the bytes as stored; text mode on Windows would turn the CR LF inside the
    // PNG signature into one byte and shift the offsets read later.
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// PNG stores its integers with the high byte first, so bytes 00 00 00 30 give 48. Widening to
// uint32_t before the shift keeps a high byte of 0x80 or more out of int's sign bit. There is no
// bounds check: b must hold at least at + 4 bytes.
uint32_t BigEndian(const std::vector<unsigned char>& b, size_t at)
{
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// True for folders as well as files, since only the attribute query has to succeed.
bool Exists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Replaces whatever the file held. The result is false when the file cannot be opened, for
// instance because its parent folder is missing.
bool Touch(const std::wstring& path, const char* text = "x")
{
    std::ofstream out(std::filesystem::path(path), std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// An icon's hotspot is its centre, so twice the hotspot is its size: 16 gives 32. Without an icon
// the result stays 0 x 0, which the caller has to check.
SIZE ShellIconSize()
{
    SHFILEINFOW sfi{};
    SHGetFileInfoW(NOTEPAD, 0, &sfi, sizeof(sfi), SHGFI_ICON);
    ICONINFO info{};
    SIZE size{};
    if (sfi.hIcon && GetIconInfo(sfi.hIcon, &info)) {
        size = SIZE{2 * static_cast<LONG>(info.xHotspot), 2 * static_cast<LONG>(info.yHotspot)};
        // GetIconInfo hands out new bitmaps that belong to the caller; DestroyIcon does not free
        // them.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
    if (sfi.hIcon)
        DestroyIcon(sfi.hIcon);
    return size;
}

// Pixels of the fill colour (0x00RRGGBB) and of anything else.
std::pair<int, int> CountFill(const CPicture& p, uint32_t rgb)
{
    int fill = 0, other = 0;
    // The mask drops the top byte, so a pixel counts as fill by its colour alone, whatever its
    // alpha.
    for (int i = 0; i < p.Width() * p.Height(); ++i)
        ((p.Pixels()[i] & 0xFFFFFF) == rgb ? fill : other)++;
    return {fill, other};
}

class ShortcutPicture : public ::testing::Test {
protected:
    void SetUp() override { lumora::test::EnsureGdiplus(); }
    TempDir dir;
};

TEST_F(ShortcutPicture, GeneratesAnOpaquePngPairOfTheIconsSize)
{
    // The expected size is asked of the shell at run time, because it depends on the system's icon
    // settings.
    const SIZE icon = ShellIconSize();
    ASSERT_GT(icon.cx, 0) << "the prefix's notepad has no icon";
    // A stale picture of the same name is replaced.
    ASSERT_TRUE(Touch(dir / L"notepad.png", "not a picture"));

    NewShortcut added;
    MessageBoxCatcher boxes;
    ASSERT_TRUE(PrepareShortcut(NOTEPAD, dir.Path(), {}, nullptr, added));
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(added.imagePath, dir.Path() + L"notepad.png");
    EXPECT_EQ(added.caption, L"notepad");

    const struct {
        const wchar_t* name;
        uint32_t fill;
    } files[] = {{L"notepad.png", 0xCCCCCC}, {L"notepadSel.png", 0xFF6317}};
    for (const auto& f : files) {
        const std::vector<unsigned char> png = ReadBytes(dir / f.name);
        // The 8-byte signature and the 25-byte IHDR chunk make 33 bytes, so a longer file has the
        // header fields read below: width at 16, height at 20, colour type at 25.
        ASSERT_GT(png.size(), 33u) << f.name;
        // Byte 0 of the signature is 0x89; the letters follow at 1 to 3.
        EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
        EXPECT_EQ(BigEndian(png, 16), static_cast<uint32_t>(icon.cx));
        EXPECT_EQ(BigEndian(png, 20), static_cast<uint32_t>(icon.cy));
        // Colour type 2 (RGB) or 0 (grey): no alpha channel, so nothing in it is transparent.
        EXPECT_TRUE(png[25] == 2 || png[25] == 0) << "colour type " << int(png[25]);

        CPicture picture;
        ASSERT_TRUE(picture.Load((dir / f.name).c_str()));
        EXPECT_FALSE(picture.HasAlpha());
        // Both counts are needed: no fill would mean the square was lost, and nothing but fill
        // would mean the icon was never drawn on it.
        const auto [fill, other] = CountFill(picture, f.fill);
        EXPECT_GT(fill, 0) << f.name << ": the square shows around the icon";
        EXPECT_GT(other, 0) << f.name << ": the icon is drawn";
    }
}

TEST_F(ShortcutPicture, MakeIconBitmapFillsTheSquareUnderTheIcon)
{
    SHFILEINFOW sfi{};
    ASSERT_TRUE(SHGetFileInfoW(NOTEPAD, 0, &sfi, sizeof(sfi), SHGFI_ICON));
    for (bool selected : {false, true}) {
        // The same icon handle serves both passes and is destroyed after the loop, so
        // MakeIconBitmap must leave it usable.
        HBITMAP bitmap = MakeIconBitmap(sfi.hIcon, selected, nullptr);
        ASSERT_NE(bitmap, nullptr);
        BITMAP info{};
        ASSERT_TRUE(GetObjectW(bitmap, sizeof(info), &info));
        EXPECT_EQ(info.bmWidth, ShellIconSize().cx);
        CPicture picture;
        ASSERT_TRUE(picture.Attach(bitmap));
        // The top-left corner of the stock icons is transparent.
        const uint32_t corner = picture.Pixels()[0] & 0xFFFFFF;
        EXPECT_EQ(corner, selected ? 0xFF6317u : 0xCCCCCCu);
    }
    EXPECT_EQ(MakeIconBitmap(nullptr, false, nullptr), nullptr);
    DestroyIcon(sfi.hIcon);
}

TEST_F(ShortcutPicture, APreparedBitmapIsUsedAloneAndNothingIsGenerated)
{
    // Any readable picture will do; the name is what counts.
    const std::wstring prepared = lumora::test::SourcePath(L"tests/win/fixtures/picture/opaque.bmp");
    // The program's base name plus .bmp is what makes this a prepared picture for notepad.exe.
    ASSERT_TRUE(CopyFileW(prepared.c_str(), (dir / L"notepad.bmp").c_str(), FALSE));
    NewShortcut added;
    ASSERT_TRUE(PrepareShortcut(NOTEPAD, dir.Path(), {}, nullptr, added));
    EXPECT_EQ(added.imagePath, dir.Path() + L"notepad.bmp");
    EXPECT_FALSE(Exists(dir / L"notepad.png"));
    EXPECT_FALSE(Exists(dir / L"notepadSel.png"));
}

TEST_F(ShortcutPicture, RefusesWithAMessageWhenThePictureCannotBeMadeOrRead)
{
    // Shared by the blocks below: the refusals must leave it empty, which is checked before the
    // last block fills it.
    NewShortcut added;
    {
        // No icon: nothing to add, and nothing said.
        MessageBoxCatcher boxes;
        EXPECT_FALSE(PrepareShortcut((dir / L"missing.exe").c_str(), dir.Path(), {}, nullptr, added));
        EXPECT_FALSE(PrepareShortcut(nullptr, dir.Path(), {}, nullptr, added));
        EXPECT_TRUE(boxes.Boxes().empty());
    }
    {
        // A folder that cannot be written to.
        MessageBoxCatcher boxes;
        const std::wstring gone = dir.Path() + L"no such folder\\";
        EXPECT_FALSE(PrepareShortcut(NOTEPAD, gone, {}, nullptr, added));
        // One box, naming the first picture of the pair: a failed save must not go on to report
        // notepadSel.png too.
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, L"Save " + gone + L"notepad.png failed! The shortcut was not added.");
        EXPECT_EQ(boxes.Boxes()[0].caption, L"Lumora");
    }
    EXPECT_TRUE(added.imagePath.empty());
    {
        // A prepared bitmap that is no picture: the icon cannot be made.
        MessageBoxCatcher boxes;
        ASSERT_TRUE(Touch(dir / L"notepad.bmp", "BM broken"));
        // Preparing succeeds although the bitmap is broken, because the file is not decoded at
        // this stage. The failure shows when CreateShortcutIcon loads it.
        ASSERT_TRUE(PrepareShortcut(NOTEPAD, dir.Path(), {}, nullptr, added));
        EXPECT_EQ(CreateShortcutIcon(added, NOTEPAD, nullptr), nullptr);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, L"Load " + dir.Path() + L"notepad.bmp failed! The shortcut was not added.");
    }
}

TEST_F(ShortcutPicture, DeletesOnlyGeneratedPicturesInsideTheFolder)
{
    const std::wstring folder = dir.Path() + L"pic\\";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((folder + L"games").c_str(), nullptr));
    for (const wchar_t* name : {L"pic\\a.png", L"pic\\aSel.png", L"pic\\games\\b.png", L"pic\\games\\bSel.png",
                                L"pic\\c.bmp", L"pic\\cSel.bmp", L"outside.png", L"outsideSel.png"})
        ASSERT_TRUE(Touch(dir / name));

    // Only the plain picture is named; its Sel partner must be worked out from it, also in a
    // subfolder as in the next call.
    RemovePictures(PicturesToRemove(true, folder + L"a.png", {}, folder));
    RemovePictures(PicturesToRemove(true, folder + L"games\\b.png", {}, folder));
    RemovePictures(PicturesToRemove(true, folder + L"c.bmp", {}, folder));
    // This path and the next both begin with the folder's own text, so comparing prefixes would
    // not be enough: one climbs out with "..", the other has a full path glued on behind the
    // folder.
    RemovePictures(PicturesToRemove(true, folder + L"..\\outside.png", {}, folder));
    RemovePictures(PicturesToRemove(true, folder + dir.Path() + L"outside.png", {}, folder));

    EXPECT_FALSE(Exists(dir / L"pic\\a.png"));
    EXPECT_FALSE(Exists(dir / L"pic\\aSel.png"));
    EXPECT_FALSE(Exists(dir / L"pic\\games\\b.png"));
    EXPECT_FALSE(Exists(dir / L"pic\\games\\bSel.png"));
    // Bitmaps are prepared by hand, not generated, so they outlive the shortcut even inside the
    // folder.
    EXPECT_TRUE(Exists(dir / L"pic\\c.bmp"));
    EXPECT_TRUE(Exists(dir / L"pic\\cSel.bmp"));
    EXPECT_TRUE(Exists(dir / L"outside.png"));
    EXPECT_TRUE(Exists(dir / L"outsideSel.png"));
}

}  // namespace
