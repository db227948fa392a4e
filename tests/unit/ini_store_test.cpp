/*
 * Pins down, byte for byte, how text is converted between code pages and how an INI file is read,
 * edited and saved. The conversion tests call the functions directly. The store tests mostly write
 * a file into a scratch folder, build an IniStore on it, edit it in memory, save, and compare the
 * file's bytes or read them through a second store. Tables reuse one file name, so each case must
 * write its bytes before it builds its store. A refused save counts as a result too: Save returns
 * false and the file must be unchanged.
 */
#include "framework/ini_store.h"
#include "codepage_cases.h"
#include "framework/codepage.h"
#include "ini_test_util.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumora {
namespace {

using test::kCaption;
using test::kCaptionGbk;
using test::ReadBytes;
using test::WriteBytes;

// "我的电脑" (my computer) in the Unicode encodings.
const std::string kCaptionUtf8 = "\xE6\x88\x91\xE7\x9A\x84\xE7\x94\xB5\xE8\x84\x91";
// Low byte first: U+6211, the first character, is 11 62.
const std::string kCaptionUtf16 = std::string("\x11\x62\x84\x76\x35\x75\x11\x81", 8);

// Widens ASCII to UTF-16LE by putting a NUL after each character, so "K=" becomes 4B 00 3D 00. It
// adds no byte order mark; callers that want one put FF FE in front. Other characters need their
// bytes spelled out, as in kCaptionUtf16.
std::string Utf16(const std::string& ascii)
{
    std::string out;
    for (char c : ascii)
        out += std::string{c, '\0'};
    return out;
}

// The big-endian twin: the NUL comes first, and the mark, where wanted, is FE FF.
std::string Utf16Be(const std::string& ascii)
{
    std::string out;
    for (char c : ascii)
        out += std::string{'\0', c};
    return out;
}

TEST(CodePage, ConvertsBothWaysAndFlagsWhatGbkLacks)
{
    for (const test::CodePageCase& c : test::kCodePageCases) {
        SCOPED_TRACE(ToUtf8(c.text));
        // Starts as the opposite of the expected answer, so a ToGbk that leaves the flag alone
        // fails for either value.
        bool lossless = !c.lossless;
        EXPECT_EQ(ToGbk(c.text, &lossless), c.gbk);
        EXPECT_EQ(lossless, c.lossless);
        // A lossy conversion has replaced characters, so only the lossless cases can make the way
        // back.
        if (c.lossless) {
            EXPECT_EQ(FromGbk(c.gbk), c.text);
        }
    }
    // A lead byte without its trail byte must not swallow the next line.
    EXPECT_EQ(FromGbk("a\xCE"), L"a?");
}

TEST(CodePage, UnicodeRoundTripsIncludingSurrogatePairs)
{
    // U+1F600 lies beyond 16 bits: it is one wchar_t where that has 32 bits and two where it has
    // 16, and the encoded bytes must be the same on both.
    const std::wstring text = L"A" + kCaption + L"\U0001F600\u00E9";
    EXPECT_EQ(ToUtf8(text), "A" + kCaptionUtf8 + "\xF0\x9F\x98\x80\xC3\xA9");
    // U+1F600 becomes the pair D83D DE00, stored as 3D D8 00 DE. The lengths are given because a
    // string built from a bare literal would end at the first NUL.
    EXPECT_EQ(ToUtf16Le(text), std::string("A\0", 2) + kCaptionUtf16 + std::string("\x3D\xD8\x00\xDE\xE9\x00", 6));
    EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
    EXPECT_EQ(FromUtf16Le(ToUtf16Le(text)), text);
    // Broken input becomes U+FFFD instead of being dropped or overrunning.
    EXPECT_EQ(FromUtf8("a\xE6\x88"
                       "b\xFF"),
              L"a\uFFFDb\uFFFD");
    // A high surrogate with no low one after it gives one U+FFFD, and the unit that follows it
    // survives. The fifth byte is half a unit and yields no character. The literal is split after
    // D8 because the hex escape would otherwise take the "a" as another digit.
    EXPECT_EQ(FromUtf16Le(std::string("\x3D\xD8"
                                      "a\0"
                                      "z",
                                      5)),
              L"\uFFFDa");
}

TEST(CodePage, OnlyChineseUtf8IsTakenForUtf8)
{
    // Real captions, among them some whose GBK bytes are valid UTF-8 by
    // chance ("图片", "录", "露营" ...): none may be read as UTF-8, while
    // each of them written as UTF-8 must be.
    const wchar_t* const captions[] = {
        L"我的电脑",
        L"记事本",
        L"计算器",
        L"画图",
        L"浏览器",
        L"设置",
        L"音乐",
        L"视频",
        L"图片",
        L"游戏",
        L"相机",
        L"录音机",
        L"路由器",
        L"地图",
        L"邮件",
        L"日历",
        L"时钟",
        L"文件管理",
        L"控制面板",
        L"回收站",
        L"蓝牙",
        L"六个汉字的名字",
        L"扫雷",
        L"媒体播放器",
        L"腾讯QQ",
        L"暴风影音",
        L"搜狗输入法",
        L"鲁大师",
        L"芒果TV",
        L"露营",
        L"录像",
        L"路",
        L"录",
        L"鹿",
        L"卢",
        L"炉",
        L"猫",
        L"忙",
        L"麓山",
        L"（新）",
        L"记事本（备份）",
        L"网上银行",
        L"天气预报",
    };
    for (const wchar_t* caption : captions) {
        SCOPED_TRACE(ToUtf8(caption));
        // The caption sits in a whole key line, since the guess is made on file content where
        // ASCII surrounds the few telling bytes.
        const std::string line = "DESKTOP_ICON_TEXT_0=" + ToGbk(caption) + "\r\n";
        EXPECT_FALSE(LooksLikeUtf8Chinese(line));
        EXPECT_TRUE(LooksLikeUtf8Chinese("DESKTOP_ICON_TEXT_0=" + ToUtf8(caption) + "\r\n"));
    }
    // Every caption of one or two characters from the GB2312 rows of
    // symbols and ideographs, as bytes.
    std::vector<std::pair<char, char>> codes;
    // 81 lead bytes by 94 trail bytes give 7614 codes, so the nested loop below tries about 58
    // million pairs.
    for (int lead = 0xA1; lead <= 0xF7; ++lead) {
        // Rows 10 to 15, lead bytes AA to AF, are unassigned in GB2312; the ideographs start at
        // B0.
        if (lead >= 0xAA && lead < 0xB0)
            continue;
        for (int trail = 0xA1; trail <= 0xFE; ++trail)
            codes.emplace_back(static_cast<char>(lead), static_cast<char>(trail));
    }
    // Wrong guesses are counted and checked once at the end, which spares an assertion for each
    // pair. A failure therefore tells how many were taken for UTF-8, not which.
    size_t taken = 0;
    for (const auto& a : codes) {
        const char one[] = {a.first, a.second};
        // The array has no ending NUL, so the view needs its length.
        taken += LooksLikeUtf8Chinese(std::string_view(one, 2));
        for (const auto& b : codes) {
            const char two[] = {a.first, a.second, b.first, b.second};
            taken += LooksLikeUtf8Chinese(std::string_view(two, 4));
        }
    }
    EXPECT_EQ(taken, 0u);

    EXPECT_FALSE(LooksLikeUtf8Chinese("[S]\r\nK=plain ASCII\r\n"));  // nothing to decide: GBK as ever
    EXPECT_FALSE(LooksLikeUtf8Chinese("K=caf\xC3\xA9"));             // UTF-8, but not Chinese
    // Five bytes are one whole character and two thirds of the next: a valid start does not make
    // up for the broken end.
    EXPECT_FALSE(LooksLikeUtf8Chinese(kCaptionUtf8.substr(0, 5)));   // cut in the middle of a character
}

// The fixture supplies the scratch folder, m_dir, and File(), which names a path in it. Tests that
// need no file use plain TEST and IniStore::FromBytes.
class IniStoreTest : public test::ScratchDir {};

TEST_F(IniStoreTest, ReadsLikeTheProfileFunctions)
{
    // `text` is what GetString gives for the key and `number` what GetInt gives for the same key,
    // so each file is checked through both reads.
    struct Case {
        const char* what;
        std::string file;
        const wchar_t* section;
        const wchar_t* key;
        std::wstring text;
        int number;
    };
    // Longer than the 259 characters a read returns.
    const std::string v300(300, 'v');
    // Names match without regard to case and the first match wins. Blanks around a value go, then
    // one matching pair of quotes, so blanks inside the quotes stay. A number is the run of digits
    // at the start: "12abc" gives 12, while "abc" and "-3" give 0, the same as a missing key.
    const Case cases[] = {
        {"gbk", "[S]\r\nK=" + kCaptionGbk + "\r\n", L"S", L"K", kCaption, 0},
        {"utf8 bom", "\xEF\xBB\xBF[S]\r\nK=" + kCaptionUtf8 + "\r\n", L"S", L"K", kCaption, 0},
        {"utf16le bom", "\xFF\xFE" + Utf16("[S]\r\nK=") + kCaptionUtf16 + Utf16("\r\n"), L"S", L"K", kCaption, 0},
        {"case", "[desktop_1]\nDesktop_Icon_Text_0=a\n", L"DESKTOP_1", L"DESKTOP_ICON_TEXT_0", L"a", 0},
        {"first key wins", "[S]\nK=1\nk=2\n", L"S", L"K", L"1", 1},
        {"first section wins", "[S]\nK=1\n[s]\nK=2\n", L"s", L"K", L"1", 1},
        {"blanks trimmed", "  [S]  \r\n\t K \t=  a b  \r\n", L"S", L"K", L"a b", 0},
        {"double quotes", "[S]\nK=\" a \"\n", L"S", L"K", L" a ", 0},
        {"single quotes", "[S]\nK='7'\n", L"S", L"K", L"7", 7},
        {"unbalanced quote", "[S]\nK=\"abc\n", L"S", L"K", L"\"abc", 0},
        {"lone quote", "[S]\nK=\"\n", L"S", L"K", L"\"", 0},
        {"300 chars", "[S]\nK=" + v300 + "\n", L"S", L"K", std::wstring(259, L'v'), 0},
        {"leading digits", "[S]\nK=12abc\n", L"S", L"K", L"12abc", 12},
        {"no digits", "[S]\nK=abc\n", L"S", L"K", L"abc", 0},
        {"sign is no digit", "[S]\nK=-3\n", L"S", L"K", L"-3", 0},
        {"missing key", "[S]\nK=1\n", L"S", L"J", L"", 0},
        {"missing section", "[S]\nK=1\n", L"T", L"K", L"", 0},
        {"key of another section", "[S]\nK=1\n[T]\nJ=2\n", L"T", L"K", L"", 0},
        {"comment", "[S]\n;K=1\n", L"S", L"K", L"", 0},
        {"empty value", "[S]\nK=\nJ=2\n", L"S", L"K", L"", 0},
        {"no final line end", "[S]\nK=5", L"S", L"K", L"5", 5},
        {"only '=' splits", "[S]\nK=a=b\n", L"S", L"K", L"a=b", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(File("t.ini"), c.file);
        const IniStore ini(File("t.ini"));
        EXPECT_EQ(ini.GetString(c.section, c.key), c.text);
        EXPECT_EQ(ini.GetInt(c.section, c.key), c.number);
    }
}

TEST(IniStoreLines, OutlineAndLineOfPointAtTheLinesAsRead)
{
    const IniStore ini = IniStore::FromBytes(
        "stray=1\r\n[S]\r\nK=1\r\n; note\r\n\r\n [T] \r\nJ=2\r\nk=3\r\n[s]\r\nK=4\r\n");
    const auto outline = ini.Outline();
    // An assertion that ends the test, because the lines below index into the outline.
    ASSERT_EQ(outline.size(), 4u);
    EXPECT_EQ(outline[0].name, L"");  // before the first section
    EXPECT_EQ(outline[0].line, 0);
    ASSERT_EQ(outline[0].keys.size(), 1u);
    EXPECT_EQ(outline[0].keys[0].line, 1);
    EXPECT_EQ(outline[2].name, L"T");
    EXPECT_EQ(outline[2].line, 6);
    EXPECT_EQ(outline[3].keys[0].name, L"K");  // a repeated section is listed, though never read
    EXPECT_EQ(outline[3].keys[0].line, 10);

    struct Case {
        const wchar_t* section;
        const wchar_t* key;
        int line;
    };
    // 0 means not found. "s" with "k" gives 3, not 10, since the search takes the first section
    // and key of that name. "stray" gives 0 although the outline lists it: a key before the first
    // header belongs to no section that LineOf finds.
    const Case cases[] = {
        {L"S", nullptr, 2}, {L"s", L"k", 3},    {L"T", L"J", 7},    {L"T", L"K", 8},
        {L"T", L"X", 0},    {L"U", nullptr, 0}, {L"", L"stray", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A null key asks for the line of the section header instead.
        EXPECT_EQ(c.key ? ini.LineOf(c.section, c.key) : ini.LineOf(c.section), c.line);
    }
}

TEST(IniStoreLines, FirstInvalidLineInTheFilesEncoding)
{
    struct Case {
        const char* what;
        std::string bytes;
        int line;
    };
    // The result is the first line that breaks the rules of the file's own encoding, counted from
    // 1, or 0 if none does. A lead byte right before the line end is an error of its own line, 3
    // here, and does not run into the next. 0x20 is below the lowest GBK trail byte, 0x40. A last
    // byte that is half a UTF-16 unit counts against the line it stands on.
    const Case cases[] = {
        {"gbk", "[S]\r\nK=" + kCaptionGbk + "\r\n", 0},
        {"gbk lead byte without trail", "[S]\r\nK=a\r\nJ=\xCE\r\n", 3},
        {"gbk trail byte out of range", "[S]\nK=\x81\x20\n", 2},
        {"utf8", "\xEF\xBB\xBF[S]\nK=" + kCaptionUtf8 + "\n", 0},
        {"utf8 cut short", "\xEF\xBB\xBF[S]\nK=\xE6\x88\n", 2},
        {"utf16", "\xFF\xFE" + Utf16("[S]\r\nK=") + kCaptionUtf16 + Utf16("\r\n"), 0},
        {"utf16 lone surrogate", "\xFF\xFE" + Utf16("[S]\nK=") + std::string("\x3D\xD8", 2) + Utf16("\n"), 2},
        {"utf16 odd length", "\xFF\xFE" + Utf16("[S]\n") + "K", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IniStore::FirstInvalidLine(c.bytes), c.line);
    }
}

TEST_F(IniStoreTest, RewriteKeepsEncodingAndUntouchedBytes)
{
    struct Case {
        const char* what;
        std::string before;
        IniStore::Encoding encoding;
        std::string after;
    };
    // N changes where it stands and NEW goes after the last key of [S], before the blank line that
    // parts it from [T]. The comment, the blanks in "K = " and the bare line feeds of the first
    // case must come through unchanged, and the added line ends as the file's lines do.
    const Case cases[] = {
        {"gbk", "; mine\n[S]\nK = " + kCaptionGbk + "\nN=1\n\n[T]\nX=1\n", IniStore::Encoding::Gbk,
         "; mine\n[S]\nK = " + kCaptionGbk + "\nN=2\nNEW=" + kCaptionGbk + "\n\n[T]\nX=1\n"},
        {"utf8 bom", "\xEF\xBB\xBF[S]\r\nK=" + kCaptionUtf8 + "\r\nN=1\r\n", IniStore::Encoding::Utf8Bom,
         "\xEF\xBB\xBF[S]\r\nK=" + kCaptionUtf8 + "\r\nN=2\r\nNEW=" + kCaptionUtf8 + "\r\n"},
        {"utf16le bom", "\xFF\xFE" + Utf16("[S]\r\nK=") + kCaptionUtf16 + Utf16("\r\nN=1\r\n"),
         IniStore::Encoding::Utf16LeBom,
         "\xFF\xFE" + Utf16("[S]\r\nK=") + kCaptionUtf16 + Utf16("\r\nN=2\r\nNEW=") + kCaptionUtf16 + Utf16("\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(File("t.ini"), c.before);
        IniStore ini(File("t.ini"));
        EXPECT_EQ(ini.GetEncoding(), c.encoding);
        ini.SetInt(L"s", L"n", 2);  // the file's spelling of the names stays
        ini.SetString(L"S", L"NEW", kCaption);
        ASSERT_TRUE(ini.Save());
        EXPECT_EQ(ReadBytes(File("t.ini")), c.after);
        // A new store reads from the file, so this cannot be answered from what the saving store
        // still has in memory.
        EXPECT_EQ(IniStore(File("t.ini")).GetString(L"S", L"NEW"), kCaption);
    }
}

TEST_F(IniStoreTest, MissingFileReadsEmptyAndSaveCreatesGbk)
{
    IniStore ini(File("new.ini"));
    EXPECT_EQ(ini.GetString(L"S", L"K"), L"");
    EXPECT_EQ(ini.GetInt(L"S", L"K"), 0);
    ini.SetString(L"S", L"K", kCaption);
    // Checked below as bytes: GetInt takes no sign, so it would give 0 for this value.
    ini.SetInt(L"T", L"N", -4);
    // Clearing a section that does not exist adds its header, which is why [U] appears with no
    // keys. New sections are parted by a blank line.
    ini.ClearSection(L"U");
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(ReadBytes(File("new.ini")), "[S]\r\nK=" + kCaptionGbk + "\r\n\r\n[T]\r\nN=-4\r\n\r\n[U]\r\n");
}

TEST_F(IniStoreTest, TextGbkCannotHoldSwitchesTheFileToUtf16)
{
    WriteBytes(File("t.ini"), "[S]\r\nK=" + kCaptionGbk + "\r\n");
    IniStore ini(File("t.ini"));
    const std::wstring emoji = L"Game \U0001F600";
    ini.SetString(L"S", L"E", emoji);
    ASSERT_TRUE(ini.Save());
    // The store that saved must know of the switch as well, or its next save would start from the
    // wrong encoding.
    EXPECT_EQ(ini.GetEncoding(), IniStore::Encoding::Utf16LeBom);
    // A file has one encoding, so the GBK caption already there is converted along with the new
    // line.
    EXPECT_EQ(ReadBytes(File("t.ini")), "\xFF\xFE" + Utf16("[S]\r\nK=") + kCaptionUtf16 + Utf16("\r\nE=Game ") +
                                            std::string("\x3D\xD8\x00\xDE", 4) + Utf16("\r\n"));
    const IniStore back(File("t.ini"));
    EXPECT_EQ(back.GetString(L"S", L"K"), kCaption);
    EXPECT_EQ(back.GetString(L"S", L"E"), emoji);
}

TEST_F(IniStoreTest, ClearSectionRemovesEverythingButTheHeader)
{
    WriteBytes(File("t.ini"), "[A]\r\nK=1\r\n; note\r\nJ=2\r\n\r\n[B]\r\nK=3\r\n");
    IniStore ini(File("t.ini"));
    // The comment between the keys goes with them; the blank line before [B] and all of [B] stay.
    ini.ClearSection(L"a");
    // The clearing shows in reads at once, before any save.
    EXPECT_EQ(ini.GetString(L"A", L"K"), L"");
    ini.SetInt(L"A", L"N", 0);
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(ReadBytes(File("t.ini")), "[A]\r\nN=0\r\n\r\n[B]\r\nK=3\r\n");
}

TEST_F(IniStoreTest, LineBreaksInAValueCannotStartKeysOrSections)
{
    IniStore ini(File("t.ini"));
    // Each line break character becomes one blank, so CR LF leaves two and the lone LF one.
    // Written as it is, this value would have opened a section [BACKGROUND] with a key of its own.
    ini.SetString(L"S", L"K", L"a\r\n[BACKGROUND]\nBACKGROUND_NUMBER=0");
    // The length, 7, carries the text past its NUL; without it the constructor would stop there
    // and the cut would not be tested.
    ini.SetString(L"S", L"N", std::wstring(L"cut\0[X]", 7));  // a value ends at a NUL
    // The cut is made when the value is set, so reads before and after the save agree.
    EXPECT_EQ(ini.GetString(L"S", L"N"), L"cut");
    ASSERT_TRUE(ini.Save());
    const IniStore back(File("t.ini"));
    EXPECT_EQ(back.GetString(L"S", L"K"), L"a  [BACKGROUND] BACKGROUND_NUMBER=0");
    EXPECT_EQ(back.GetString(L"BACKGROUND", L"BACKGROUND_NUMBER"), L"");
    EXPECT_EQ(back.GetString(L"S", L"N"), L"cut");
}

TEST_F(IniStoreTest, ALoneByteAtTheEndOfUtf16CannotShiftWhatASaveAdds)
{
    // The lone byte makes the length odd. Left in place, it would pair up with the first byte of
    // the added line and shift each unit after it. The last line also lacks its line end, which
    // the save must supply before J.
    WriteBytes(File("t.ini"), "\xFF\xFE" + Utf16("[S]\r\nK=1") + "A");
    IniStore ini(File("t.ini"));
    ini.SetInt(L"S", L"J", 2);
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(ReadBytes(File("t.ini")), "\xFF\xFE" + Utf16("[S]\r\nK=1\r\nJ=2\r\n"));
}

TEST_F(IniStoreTest, NulsThatEndAFileAreNoTextAndTheNextSaveDropsThem)
{
    // What a write in place killed after growing the file leaves: the old
    // bytes, then NULs. A UTF-16 file's last unit may end in a NUL of its own.
    using E = IniStore::Encoding;
    struct Case {
        const char* what;
        // The padding is added in the loop, so that one entry serves both the plain and the padded
        // file.
        std::string file;  // without the NULs
        E encoding;
        std::wstring caption;  // C of [S]
    };
    const std::string head = "[S]\r\nK=1\r\nC=";
    std::wstring chinese;
    std::string chinese16;
    // Ten captions are 40 characters without a NUL byte among them, while the 14 ASCII units
    // around them bring one each: 14 NULs in 108 bytes.
    for (int k = 0; k < 10; ++k) {
        chinese += kCaption;
        chinese16 += kCaptionUtf16;
    }
    // In the entry that ends in U+0100, the last byte, 00, is the low half of a character.
    // Dropping NULs byte by byte instead of by whole units would cut that character in two.
    const Case cases[] = {
        {"gbk", head + kCaptionGbk + "\r\n", E::Gbk, kCaption},
        {"utf-8", head + kCaptionUtf8 + "\r\n", E::Utf8, kCaption},
        {"utf-8 bom", "\xEF\xBB\xBF" + head + kCaptionUtf8 + "\r\n", E::Utf8Bom, kCaption},
        {"utf-16le bom", "\xFF\xFE" + Utf16(head) + kCaptionUtf16 + Utf16("\r\n"), E::Utf16LeBom, kCaption},
        {"utf-16le, no line end", Utf16(head + "c"), E::Utf16Le, L"c"},
        // So few NULs that without the one of its last unit it would read as no UTF-16.
        {"utf-16le, mostly Chinese", Utf16(head) + chinese16 + Utf16("\r\n"), E::Utf16Le, chinese},
        {"utf-16be bom, U+0100 last", "\xFE\xFF" + Utf16Be(head) + std::string("\x01\x00", 2), E::Utf16BeBom,
         L"\u0100"},
        {"utf-16be", Utf16Be(head + "c\r\n"), E::Utf16Be, L"c"},
    };
    // Counts the units that are entirely zero, stepping a unit at a time, so the high byte of an
    // ASCII character in UTF-16 does not count. A rest shorter than a unit is left out.
    const auto nulUnits = [](const std::string& bytes, size_t unit) {
        size_t n = 0;
        for (size_t k = 0; k + unit <= bytes.size(); k += unit)
            n += bytes.compare(k, unit, std::string(unit, '\0')) == 0;
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same save from the file without its NULs.
        WriteBytes(File("t.ini"), c.file);
        // The unpadded file goes through the same edit first, and its saved bytes are the expected
        // result for each padded variant below.
        IniStore plain(File("t.ini"));
        plain.SetInt(L"S", L"K", 2);
        ASSERT_TRUE(plain.Save());
        const std::string saved = ReadBytes(File("t.ini"));
        const bool wide = c.encoding == E::Utf16LeBom || c.encoding == E::Utf16Le || c.encoding == E::Utf16BeBom ||
                          c.encoding == E::Utf16Be;
        EXPECT_EQ(nulUnits(saved, wide ? 2 : 1), 0u);
        // The odd counts leave half a unit at the end of a UTF-16 file, the even ones whole units.
        for (size_t nuls : {1, 2, 3, 8}) {
            SCOPED_TRACE(std::to_string(nuls) + " NULs");
            const std::string padded = c.file + std::string(nuls, '\0');
            // An odd length alone is no error here: a half unit that belongs to the NULs at the
            // end is padding, unlike the stray "K" in the test of invalid lines.
            EXPECT_EQ(IniStore::FirstInvalidLine(padded), 0);
            WriteBytes(File("t.ini"), padded);
            IniStore ini(File("t.ini"));
            EXPECT_EQ(ini.GetEncoding(), c.encoding);
            EXPECT_EQ(ini.GetString(L"S", L"K"), L"1");
            EXPECT_EQ(ini.GetString(L"S", L"C"), c.caption);
            ini.SetInt(L"S", L"K", 2);
            ASSERT_TRUE(ini.Save());
            // Equal to the save without padding, which shows both that the NULs are gone and that
            // nothing else went with them.
            EXPECT_EQ(ReadBytes(File("t.ini")), saved);
        }
    }
}

TEST_F(IniStoreTest, SaveKeepsTheBytesOfEveryLineItDoesNotSet)
{
    const std::string notepadUtf8 = ToUtf8(L"记事本"), notepadGbk = ToGbk(L"记事本");
    const std::string longUtf8 = ToUtf8(L"六个汉字的名字");
    const std::string head = "[BACKGROUND]\r\nBACKGROUND_NUMBER=2\r\nBACKGROUND_LOGON=0\r\n\r\n";
    // Works on its own copy of the bytes and overwrites the one character after
    // "BACKGROUND_LOGON=". The key must be present and `page` a single digit, so the length stays
    // the same.
    const auto withLogon = [&](std::string bytes, int page) {
        const std::string key = "BACKGROUND_LOGON=";
        bytes[bytes.find(key) + key.size()] = static_cast<char>('0' + page);
        return bytes;
    };
    // StartPage changes one digit of an existing line. Rewrite clears and refills [DESKTOP_2],
    // which none of the files has, so it appends a section and must leave the earlier lines alone.
    enum class Edit { StartPage, Rewrite };
    struct Case {
        const char* what;
        std::string before;
        Edit edit;
        // The encoding as read, before the edit. The save may write another: the case with Latin
        // text is read as plain UTF-8 and saved with a mark.
        IniStore::Encoding encoding;
        std::string after;
        std::wstring caption = L"记事本";  // what a rewrite sets
    };
    const std::string utf8 = head + "[DESKTOP_1]\r\nDESKTOP_ICON_TEXT_0=" + notepadUtf8 +
                             "\r\nDESKTOP_ICON_TEXT_1 = " + longUtf8 + "\r\n";
    const std::string gbk = head + "[DESKTOP_1]\r\nDESKTOP_ICON_TEXT_0=" + notepadGbk + "\r\n";
    // UTF-8 that is not Chinese reads as GBK: shown wrongly, but never rewritten.
    const std::string latin = head + "; caf\xC3\xA9\r\n[DESKTOP_1]\r\nDESKTOP_ICON_TEXT_0=Caf\xC3\xA9 \xE2\x82\xAC\r\n";
    // Bytes that are no GBK text at all.
    const std::string junk = head + "[DESKTOP_1]\r\nDESKTOP_ICON_TEXT_0=\x80\xFF\xFE\r\n";
    // An `after` equal to `before` stands for a refused save. Both edits change something, so a
    // save that succeeds cannot give equal bytes.
    const Case cases[] = {
        {"utf8 start page", utf8, Edit::StartPage, IniStore::Encoding::Utf8, withLogon(utf8, 1)},
        {"utf8 rewrite", utf8, Edit::Rewrite, IniStore::Encoding::Utf8,
         utf8 + "\r\n[DESKTOP_2]\r\nDESKTOP_ICONTOTALNUMBER=1\r\nDESKTOP_ICON_TEXT_0=" + notepadUtf8 + "\r\n"},
        {"gbk start page", gbk, Edit::StartPage, IniStore::Encoding::Gbk, withLogon(gbk, 1)},
        {"gbk rewrite", gbk, Edit::Rewrite, IniStore::Encoding::Gbk,
         gbk + "\r\n[DESKTOP_2]\r\nDESKTOP_ICONTOTALNUMBER=1\r\nDESKTOP_ICON_TEXT_0=" + notepadGbk + "\r\n"},
        // Plain UTF-8 reads as UTF-8 only while its text is Chinese: other
        // text takes the BOM, or the next read would take the file for GBK.
        {"utf8 and latin", utf8, Edit::Rewrite, IniStore::Encoding::Utf8,
         "\xEF\xBB\xBF" + utf8 + "\r\n[DESKTOP_2]\r\nDESKTOP_ICONTOTALNUMBER=1\r\nDESKTOP_ICON_TEXT_0=Caf\xC3\xA9\r\n",
         L"Café"},
        {"latin start page", latin, Edit::StartPage, IniStore::Encoding::Gbk, withLogon(latin, 1)},
        {"junk start page", junk, Edit::StartPage, IniStore::Encoding::Gbk, withLogon(junk, 1)},
        // GBK lacks the emoji, and moving to UTF-16 would turn the junk into
        // '?': the save is refused and the file stays.
        {"junk and emoji", junk, Edit::Rewrite, IniStore::Encoding::Gbk, junk, L"\U0001F600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(File("t.ini"), c.before);
        IniStore ini(File("t.ini"));
        EXPECT_EQ(ini.GetEncoding(), c.encoding);
        if (c.edit == Edit::StartPage) {
            ini.SetInt(L"BACKGROUND", L"BACKGROUND_LOGON", 1);
        } else {
            // The order of these calls is the order of the lines expected in the file: header,
            // count, caption.
            ini.ClearSection(L"DESKTOP_2");
            ini.SetInt(L"DESKTOP_2", L"DESKTOP_ICONTOTALNUMBER", 1);
            ini.SetString(L"DESKTOP_2", L"DESKTOP_ICON_TEXT_0", c.caption);
        }
        EXPECT_EQ(ini.Save(), c.after != c.before);
        EXPECT_EQ(ReadBytes(File("t.ini")), c.after);
    }
    // Read as UTF-8, the captions are what the file says.
    WriteBytes(File("t.ini"), utf8);
    EXPECT_EQ(IniStore(File("t.ini")).GetString(L"DESKTOP_1", L"DESKTOP_ICON_TEXT_1"), L"六个汉字的名字");
}

TEST_F(IniStoreTest, ASavedValueReadsBackAsWrittenOrTheSaveIsRefused)
{
    using E = IniStore::Encoding;
    // K is the witness: it must read as 1 both before the edit and after the save, whatever
    // encoding the file ends up in.
    const std::string ascii = "[S]\r\nK=1\r\n";
    // GBK bytes of this name are valid UTF-8 Chinese: written as GBK, the
    // next read would take the whole file for UTF-8.
    const std::wstring lookalike = L"\u5A67\u7535\u8BDD";
    // The same six bytes are three characters in GBK and two in UTF-8, U+6EB5 and U+7EF0. If the
    // conversion gave other bytes, the case built on this name would prove nothing, so the test
    // stops here.
    ASSERT_EQ(ToGbk(lookalike), "\xE6\xBA\xB5\xE7\xBB\xB0");
    struct Case {
        const char* what;
        std::string before;
        std::wstring value;
        bool saved;
        E encoding;  // after a save
    };
    // Reading trims blanks and takes off a pair of quotes, so the padded and quoted values come
    // back whole only if the save writes them in a form that survives this. In the last two cases
    // the value itself is harmless: the save is refused because of the NULs already inside the
    // file, which more NULs at its end do not excuse.
    const Case cases[] = {
        {"gbk holds it", ascii, kCaption, true, E::Gbk},
        {"gbk lacks it: utf-16", ascii, L"M\u00F6tley", true, E::Utf16LeBom},
        {"gbk lacks it, a line no encoding keeps", "; caf\xE9\r\n" + ascii, L"M\u00F6tley", false, E::Gbk},
        {"gbk that reads as utf-8: utf-16", ascii, lookalike, true, E::Utf16LeBom},
        {"blanks around", ascii, L"  padded\t", true, E::Gbk},
        {"in quotes", ascii, L"\"C:\\My Docs\\a.txt\"", true, E::Gbk},
        {"in single quotes", ascii, L"'x'", true, E::Gbk},
        {"one quote", ascii, L"\"", true, E::Gbk},
        {"longer than a read returns", ascii, std::wstring(300, L'v'), true, E::Gbk},
        // Plain UTF-8 that is not Chinese reads as GBK; its text may be read
        // wrongly, so it never moves to another encoding.
        {"utf-8 read as gbk, gbk holds it", "; Caf\xC3\xA9\r\n" + ascii, L"plain", true, E::Gbk},
        {"utf-8 read as gbk, gbk lacks it", "; Caf\xC3\xA9\r\n" + ascii, L"M\u00F6tley", false, E::Gbk},
        {"utf-16be", "\xFE\xFF" + Utf16Be(ascii), L"M\u00F6tley", true, E::Utf16BeBom},
        {"utf-16le without bom", Utf16("[S]\r\nK=1\r\n"), kCaption, true, E::Utf16Le},
        {"utf-16be without bom", Utf16Be(ascii), kCaption, true, E::Utf16Be},
        {"nuls that are no utf-16", ascii + std::string("\0\0\0x\0\r\n", 7), L"1", false, E::Gbk},
        {"nuls inside, more at the end", ascii + std::string("\0\0x\r\n\0\0\0", 8), L"1", false, E::Gbk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(File("t.ini"), c.before);
        IniStore ini(File("t.ini"));
        // Holds for the files whose save is refused as well: they can be read, only not written.
        EXPECT_EQ(ini.GetString(L"S", L"K"), L"1");
        ini.SetString(L"S", L"NEW", c.value);
        ASSERT_EQ(ini.Save(), c.saved);
        if (!c.saved) {
            EXPECT_EQ(ReadBytes(File("t.ini")), c.before);
            continue;
        }
        const IniStore back(File("t.ini"));
        EXPECT_EQ(back.GetEncoding(), c.encoding);
        // A read returns at most 259 characters. Shorter values pass through substr whole, so only
        // the one of 300 is cut.
        EXPECT_EQ(back.GetString(L"S", L"NEW"), c.value.substr(0, 259));
        EXPECT_EQ(back.GetString(L"S", L"K"), L"1");
    }
}

TEST_F(IniStoreTest, AValueAReadHandedOutIsWrittenBackAsTheFileSpelledIt)
{
    // A rewrite of the section writes back what the reads gave: the quotes
    // and the part past 259 characters stay.
    const std::string param = "P=\"C:\\My Docs\\a.txt\"\r\n";
    const std::string caption = "T=" + std::string(300, 'c') + "\r\n";
    WriteBytes(File("t.ini"), "[S]\r\n" + param + caption);
    IniStore ini(File("t.ini"));
    // The reads come before ClearSection, while the lines are still there. What they return lacks
    // the quotes of P and the last 41 characters of T, so the store itself must recall how the
    // file spelled them.
    const std::wstring p = ini.GetString(L"S", L"P"), t = ini.GetString(L"S", L"T");
    EXPECT_EQ(p, L"C:\\My Docs\\a.txt");
    EXPECT_EQ(t.size(), 259u);
    ini.ClearSection(L"S");
    // T is set before P, the reverse of the file, so the old spelling must follow the key and
    // value and not the position of the line.
    ini.SetString(L"S", L"T", t);
    ini.SetString(L"S", L"P", p);
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(ReadBytes(File("t.ini")), "[S]\r\n" + caption + param);
}

TEST_F(IniStoreTest, AOneKeySaveChangesOnlyItsDigit)
{
    // The first value ends in CR CR LF, between lines that end in LF and CR LF. None of these line
    // ends may be evened out.
    const std::string mixed = "[BACKGROUND]\nBACKGROUND_NUMBER=2\r\r\nBACKGROUND_LOGON=0\r\n; end\n";
    // BACKGROUND_LOGON's value is the only '0' in this text, so find('0') in the cases below hits
    // the digit that the save changes.
    const std::string crlf = "[BACKGROUND]\r\nBACKGROUND_LOGON=0\r\nBACKGROUND_NUMBER=2\r\n";
    // In the "no text" case the length, 38, is 34 bytes of lines, three NULs and an "x". The "x"
    // keeps the NULs from being padding at the end, so the save is refused even for a single
    // digit.
    const struct {
        const char* what;
        std::string before;
        std::string after;  // equal to `before`: refused
    } cases[] = {
        {"lf", "[BACKGROUND]\nBACKGROUND_LOGON=0\n", "[BACKGROUND]\nBACKGROUND_LOGON=1\n"},
        {"mixed", mixed, "[BACKGROUND]\nBACKGROUND_NUMBER=2\r\r\nBACKGROUND_LOGON=1\r\n; end\n"},
        {"no final line end", "[BACKGROUND]\r\nBACKGROUND_LOGON=0", "[BACKGROUND]\r\nBACKGROUND_LOGON=1"},
        {"utf-8 bom", "\xEF\xBB\xBF" + crlf, "\xEF\xBB\xBF" + std::string(crlf).replace(crlf.find('0'), 1, "1")},
        {"utf-16le", "\xFF\xFE" + Utf16(crlf), "\xFF\xFE" + Utf16(std::string(crlf).replace(crlf.find('0'), 1, "1"))},
        {"utf-16be", "\xFE\xFF" + Utf16Be(crlf),
         "\xFE\xFF" + Utf16Be(std::string(crlf).replace(crlf.find('0'), 1, "1"))},
        {"utf-16le without bom", Utf16(crlf), Utf16(std::string(crlf).replace(crlf.find('0'), 1, "1"))},
        {"no text", std::string("[BACKGROUND]\r\nBACKGROUND_LOGON=0\r\n\0\0\0x", 38),
         std::string("[BACKGROUND]\r\nBACKGROUND_LOGON=0\r\n\0\0\0x", 38)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(File("t.ini"), c.before);
        IniStore ini(File("t.ini"));
        ini.SetInt(L"BACKGROUND", L"BACKGROUND_LOGON", 1);
        EXPECT_EQ(ini.Save(), c.after != c.before);
        EXPECT_EQ(ReadBytes(File("t.ini")), c.after);
    }
    // A new line takes the file's first line end.
    WriteBytes(File("t.ini"), "[S]\nK=1\r\n");
    IniStore ini(File("t.ini"));
    ini.SetInt(L"S", L"J", 2);
    ASSERT_TRUE(ini.Save());
    // J ends in LF although the line right above it ends in CR LF.
    EXPECT_EQ(ReadBytes(File("t.ini")), "[S]\nK=1\r\nJ=2\n");
}

TEST_F(IniStoreTest, ASaveThatCannotMakeItsTemporaryFileFailsUnlessTheFolderRefusedIt)
{
    // A name so long that the temporary name beside it exceeds what the file
    // system allows: not a folder that refuses new files, so nothing is
    // written in place, where a failure midway would leave half a file.
    const std::filesystem::path file = File(std::string(245, 'n') + ".ini");
    // The name has 249 characters, within the usual limit of 255. The shortest temporary name adds
    // eight more, as in ".1-1.tmp", and at 257 it cannot be created.
    const std::string before = "[S]\r\nK=1\r\nLONG=" + std::string(100, 'x') + "\r\n";
    WriteBytes(file, before);
    IniStore ini(file);
    ini.SetInt(L"S", L"K", 2);
    EXPECT_FALSE(ini.Save());
    EXPECT_EQ(ReadBytes(file), before);
    // The one entry is the file itself; the failed attempt left nothing beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir), {}), 1);
}

TEST_F(IniStoreTest, StartUpRemovesOnlyStaleTemporaryFilesOfTheFile)
{
    struct Case {
        const char* name;
        bool stale;
    };
    // A stale name is the file's own name, then a dot, digits, a dash, digits and ".tmp", in upper
    // or lower case. Each of the others breaks one part of this: no digits after the dash, a
    // letter for a digit, something after the ending, or another file's name, even one that merely
    // ends in this file's name.
    const Case cases[] = {
        {"IconConfig.ini.123-4.tmp", true},
        {"iconconfig.INI.1-77.TMP", true},
        {"IconConfig.ini", false},
        {"IconConfig.ini.tmp", false},
        {"IconConfig.ini.12-.tmp", false},
        {"IconConfig.ini.x-1.tmp", false},
        {"IconConfig.ini.1-1.tmp.bak", false},
        {"ShotCutConfig.ini.1-1.tmp", false},
        {"MyIconConfig.ini.1-1.tmp", false},
    };
    for (const Case& c : cases)
        WriteBytes(File(c.name), "x");
    // All the files lie in the folder together, so this one call has to tell them apart.
    IniStore::RemoveStaleTemporaries(File("IconConfig.ini"));
    for (const Case& c : cases)
        EXPECT_EQ(std::filesystem::exists(File(c.name)), !c.stale) << c.name;
}

TEST_F(IniStoreTest, FailedSaveLeavesTheOldFile)
{
    // A file that exists but cannot be read must not be replaced by the
    // little this store knows of it.
    std::filesystem::create_directory(File("dir.ini"));
    // A directory exists under the name but cannot be read as a file, and this holds for root too,
    // whom file modes would not stop.
    IniStore unreadable(File("dir.ini"));
    unreadable.SetInt(L"S", L"K", 1);
    EXPECT_FALSE(unreadable.Save());
    EXPECT_TRUE(std::filesystem::is_directory(File("dir.ini")));

    // The folder itself is missing, and a save does not create it.
    IniStore nowhere(File("no/such/folder.ini"));
    nowhere.SetInt(L"S", L"K", 1);
    EXPECT_FALSE(nowhere.Save());
    // The one entry is dir.ini from above.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir), {}), 1) << "no temporary file left";
}

}  // namespace
}  // namespace lumora
