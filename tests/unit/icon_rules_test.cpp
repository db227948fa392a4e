/*
 * Checks the rules for an icon's caption, picture path and outline. Caption limits count GBK
 * bytes, so most captions here are built from raw bytes, and the last test repeats the rules
 * through the wide-string functions. The number of caption lines links text to geometry: it sets
 * how far down the highlight reaches.
 */
#include "home/icon_rules.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

// GBK bytes of a few Chinese characters.
const std::string kZhong = "\xD6\xD0";  // 中
const std::string kWen = "\xCE\xC4";    // 文

// Gives 2n bytes. The two characters alternate, so a result that is off by one character differs
// from the expected one.
std::string Chinese(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += (i % 2 == 0) ? kZhong : kWen;
    return s;
}

struct ShortenCase {
    const char* name;
    std::string in;
    std::string out;
};

// Up to ten bytes stay whole. A longer caption keeps the whole characters that fit in seven bytes:
// "AB" and five Chinese characters make twelve bytes, and since a third character would end at
// byte eight, six bytes are kept.
TEST(ShortenCaption, CutsAfterSevenBytesWithoutSplittingACharacter)
{
    const ShortenCase cases[] = {
        {"empty", "", ""},
        {"ten ascii bytes whole", "Calculator", "Calculator"},
        {"eleven bytes cut", "Calculators", "Calcula..."},
        {"five chinese whole", Chinese(5), Chinese(5)},
        {"six chinese keep three", Chinese(6), Chinese(3) + "..."},
        {"four chinese and ABC keep three", Chinese(4) + "ABC", Chinese(3) + "..."},
        {"one ascii then chinese keeps seven", "A" + Chinese(5), "A" + Chinese(3) + "..."},
        {"two ascii then chinese keeps six", "AB" + Chinese(5), "AB" + Chinese(2) + "..."},
        // A trail byte in the ASCII range is hidden by its lead byte.
        {"trail byte in ascii range", "\x81\x40" + Chinese(5), "\x81\x40" + Chinese(2) + "..."},
        {"lone lead byte at the end", "ABCDEFGHI\xD6", "ABCDEFGHI\xD6"},
        {"lone lead byte after eleven", "ABCDEFGHIJ\xD6", "ABCDEFG..."},
    };
    for (const ShortenCase& c : cases)
        EXPECT_EQ(ShortenCaptionBytes(c.in), c.out) << c.name;
}

struct WrapCase {
    const char* name;
    std::string in;
    std::vector<std::string> lines;
    // Held apart from the size of lines, because the two can differ.
    int lineCount;
};

TEST(WrapCaption, LinesOfTenBytesNeverSplitACharacter)
{
    const WrapCase cases[] = {
        {"empty", "", {}, 0},
        {"one byte", "A", {"A"}, 1},
        {"ten bytes on one line", "Calculator", {"Calculator"}, 1},
        {"five chinese on one line", Chinese(5), {Chinese(5)}, 1},
        {"25 ascii bytes", std::string(25, 'x'), {std::string(10, 'x'), std::string(10, 'x'), std::string(5, 'x')}, 3},
        {"twenty bytes", std::string(20, 'y'), {std::string(10, 'y'), std::string(10, 'y')}, 2},
        // The tenth byte leads a character: the line takes eleven bytes.
        {"line of eleven", "A" + Chinese(6), {"A" + Chinese(5), Chinese(6).substr(10)}, 2},
        // The highlight counts lines by bytes, so it can be a line taller
        // than the text needs.
        {"highlight taller than the text", "A" + Chinese(10), {"A" + Chinese(5), Chinese(10).substr(10)}, 3},
        {"lone lead byte at the end", std::string(10, 'z') + "\xD6", {std::string(10, 'z'), "\xD6"}, 2},
    };
    for (const WrapCase& c : cases) {
        EXPECT_EQ(WrapCaptionBytes(c.in), c.lines) << c.name;
        // The count is the byte length divided by ten, rounded up: "A" and ten Chinese characters
        // are 21 bytes and count as three lines, though they wrap into lines of eleven and ten
        // bytes.
        EXPECT_EQ(CaptionLineCountBytes(c.in), c.lineCount) << c.name;
    }
}

TEST(IconPaths, SelectedPictureAndSamePicture)
{
    // "Sel" goes before the last dot and the extension keeps its case; with no dot at all it goes
    // in front.
    EXPECT_EQ(SelectedImagePath(L"C:\\pics\\mail.png"), L"C:\\pics\\mailSel.png");
    EXPECT_EQ(SelectedImagePath(L"C:\\pics\\app.PNG"), L"C:\\pics\\appSel.PNG");
    EXPECT_EQ(SelectedImagePath(L"C:\\pics.d\\photo.tar.bmp"), L"C:\\pics.d\\photo.tarSel.bmp");
    EXPECT_EQ(SelectedImagePath(L"noext"), L"Selnoext");

    EXPECT_TRUE(SameImagePath(L"  C:\\Pic\\Mail.PNG \t", L"c:\\pic\\mail.png"));
    EXPECT_FALSE(SameImagePath(L"C:\\pic\\mail.png", L"C:\\pic\\mail2.png"));
}

// Paths are compared as text, so one file must come out as one string: lower case, backslashes, no
// blanks around it, and each ".." taking away the folder before it. In "a\..\..\x.png" the first
// ".." removes "a" and the second has nothing left to remove, so it stays.
TEST(IconPictures, OnePictureHasOneNormalSpelling)
{
    const struct {
        const wchar_t* path;
        const wchar_t* normal;
    } cases[] = {
        {L"games\\chess.png", L"games\\chess.png"},
        {L"games/chess.png", L"games\\chess.png"},
        {L".\\x.png", L"x.png"},
        {L"a\\\\b\\.\\C.PNG", L"a\\b\\c.png"},
        {L"C:\\L\\desktopshotcutpic\\..\\pic\\x.png", L"c:\\l\\pic\\x.png"},
        {L"C:\\L\\pic\\x.png", L"c:\\l\\pic\\x.png"},
        {L"c:\\..\\x.png", L"c:\\x.png"},  // nothing above a drive's root
        {L"\\\\srv\\share\\..\\x.png", L"\\\\srv\\x.png"},
        {L"..\\..\\x.png", L"..\\..\\x.png"},  // above a relative start stays
        {L"a\\..\\..\\x.png", L"..\\x.png"},
        {L" x.png\t", L"x.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalImagePath(c.path), c.normal) << c.path;
}

TEST(IconGeometry, HighlightGrowsAroundTheCaptionLines)
{
    const Rect hit{100, 200, 160, 277};
    const Rect caption{95, 260, 165, 277};
    EXPECT_EQ(CaptionTextRect(caption), (Rect{95, 263, 165, 280}));
    EXPECT_EQ(CaptionLineRect(caption, 2), (Rect{95, 297, 165, 314}));
    // Three lines: bottom = caption top + 3 * 17, then 3 pixels more.
    EXPECT_EQ(HighlightRect(hit, caption, 3), (Rect{90, 197, 170, 314}));
    // An empty caption: the highlight ends 3 pixels below the caption's top.
    EXPECT_EQ(HighlightRect(hit, caption, 0).bottom, 263);
    // What a redraw must cover holds everything drawn.
    const Rect image{100, 200, 160, 260};
    const Rect bounds = SelectedIconBounds(hit, image, caption, 3);
    // A union equals bounds only if the other rectangle adds nothing to it, so this tests
    // containment.
    EXPECT_EQ(Union(bounds, HighlightRect(hit, caption, 3)), bounds);
    EXPECT_EQ(Union(bounds, NormalIconBounds(image, caption)), bounds);
}

}  // namespace
}  // namespace lumora

namespace lumora {
namespace {

TEST(CaptionText, WideCaptionsAreCutInGbkBytes)
{
    // Four Chinese characters and ABC are seven wide characters but eleven GBK bytes, so the
    // caption is cut, after three characters or six bytes.
    EXPECT_EQ(ShortenCaption(L"\u4e2d\u6587\u4e2d\u6587ABC"), L"\u4e2d\u6587\u4e2d...");
    EXPECT_EQ(ShortenCaption(L"Calculators"), L"Calcula...");
    // Five Chinese characters fill the ten bytes of the first line exactly.
    EXPECT_EQ(WrapCaption(L"\u8bb0\u4e8b\u672c\u6587\u672cNotes"),
              (std::vector<std::wstring>{L"\u8bb0\u4e8b\u672c\u6587\u672c", L"Notes"}));
    EXPECT_EQ(CaptionLineCount(L"\u8bb0\u4e8b\u672c\u6587\u672cNotes"), 2);
}

}  // namespace
}  // namespace lumora
