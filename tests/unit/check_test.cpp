/*
 * Exercises the installation check from its command line to its report: arguments, the form of
 * findings, picture probing, then whole installation folders. The folder tests mostly copy a base
 * installation into a scratch directory, change something in the copy and search the formatted
 * findings for an expected line. They depend on the base being free of findings, which the test
 * with swapped letter case confirms on its own copy. Bmp and HugePngHeader build pictures in
 * memory for both the probe and the folder tests. Messages are compared literally, so rewording
 * one in the checker means changing it here too.
 */
#include "check/check_args.h"
#include "check/findings.h"
#include "check/installation_check.h"
#include "check/picture_probe.h"
#include "framework/codepage.h"
#include "ini_test_util.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <functional>

namespace lumora {
namespace {

namespace fs = std::filesystem;

// The path is fixed when the tests are built. The folder is shared by the tests, so they change
// copies and never the folder itself.
const fs::path kBase = LUMORA_CHECK_BASE;

TEST(CheckArgs, ParsesTheCommandLine)
{
    struct Case {
        std::vector<std::wstring> args;
        bool ok;
        // Rows that expect a refusal leave these members at their defaults, because the loop stops
        // after comparing ok and error.
        bool json = false;
        int width = 0, height = 0;
        std::wstring dir = {};
    };
    // A size needs two numbers above zero joined by x or X; 0x480, 800x, 800*480 and 99999x480 are
    // refused. In {--size, inst} the folder name is taken as the size and fails. After a lone --
    // even --json is a folder name.
    const Case cases[] = {
        {{L"inst"}, true, false, 0, 0, L"inst"},
        {{L"--json", L"inst"}, true, true, 0, 0, L"inst"},
        {{L"--size", L"800x480", L"--json", L"inst"}, true, true, 800, 480, L"inst"},
        {{L"inst", L"--size", L"1024X600"}, true, false, 1024, 600, L"inst"},
        {{L"--", L"--json"}, true, false, 0, 0, L"--json"},
        {{}, false},
        {{L"--json"}, false},
        {{L"a", L"b"}, false},
        {{L"--size", L"inst"}, false},
        {{L"--size", L"800*480", L"inst"}, false},
        {{L"--size", L"0x480", L"inst"}, false},
        {{L"--size", L"800x", L"inst"}, false},
        {{L"--size", L"99999x480", L"inst"}, false},
        {{L"--size"}, false},
        {{L"--verbose", L"inst"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "(none)" : std::string(c.args[0].begin(), c.args[0].end()));
        const CheckArgs a = ParseCheckArgs(c.args);
        EXPECT_EQ(a.ok, c.ok);
        // An error text has to be there exactly when parsing fails, so a refusal can never be
        // silent.
        EXPECT_EQ(a.error.empty(), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(a.json, c.json);
        EXPECT_EQ(a.width, c.width);
        EXPECT_EQ(a.height, c.height);
        EXPECT_EQ(a.installation, c.dir);
    }
}

TEST(CheckFindings, TextLineAndJsonCarryTheSameFields)
{
    const std::vector<Finding> findings = {
        {Severity::Error, L"IconConfig.ini", 12, L"DESKTOP_1", L"DESKTOP_ICON_IMAGEPATH_0",
         L"Load desktopshotcutpic\\a.png failed! (missing)"},
        {Severity::Warning, L"pic/\u90ae\u4ef6.png", 0, L"", L"", L"unused \"x\"\ttab\x01"},
    };
    // The text form keeps a single backslash in the path as it is, while the JSON form below
    // doubles it.
    EXPECT_EQ(FormatFinding(findings[0]),
              "error IconConfig.ini:12: [DESKTOP_1] DESKTOP_ICON_IMAGEPATH_0: Load desktopshotcutpic\\a.png failed! "
              "(missing)");
    EXPECT_EQ(FormatFinding(findings[1]), "warning pic/\xE9\x82\xAE\xE4\xBB\xB6.png: unused \"x\"\\x09tab\\x01");
    EXPECT_EQ(FormatFindingsJson(findings),
              "[\n"
              "  {\"severity\": \"error\", \"file\": \"IconConfig.ini\", \"line\": 12, \"section\": \"DESKTOP_1\", "
              "\"key\": \"DESKTOP_ICON_IMAGEPATH_0\", \"message\": \"Load desktopshotcutpic\\\\a.png failed! "
              "(missing)\"},\n"
              "  {\"severity\": \"warning\", \"file\": \"pic/\xE9\x82\xAE\xE4\xBB\xB6.png\", \"line\": null, "
              "\"section\": null, \"key\": null, \"message\": \"unused \\\"x\\\"\\ttab\\u0001\"}\n"
              "]");
    EXPECT_EQ(FormatFindingsJson({}), "[]");
    EXPECT_EQ(ExitStatusFor(findings), 1);
    // Leaves out the first finding, the only error. Warnings alone give status 0.
    EXPECT_EQ(ExitStatusFor(std::vector<Finding>(findings.begin() + 1, findings.end())), 0);
}

// A bottom-up BMP of 2 x 1 pixels; `compression` 1 is RLE, which bitmaps of 8 bits may use.
std::string Bmp(int bitsPerPixel, uint32_t compression)
{
    std::string b = "BM";
    // BMP numbers are little-endian, so the lowest byte goes first whatever machine runs the test.
    const auto u32 = [&b](uint32_t v) {
        for (int k = 0; k < 4; ++k)
            b.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
    };
    const auto u16 = [&b](uint16_t v) {
        b.push_back(static_cast<char>(v & 0xFF));
        b.push_back(static_cast<char>(v >> 8));
    };
    // Bitmaps of up to 8 bits carry a table of four-byte colours: 4 << 8 = 1024 bytes for 256
    // entries. With 24 bits there is none.
    const uint32_t palette = bitsPerPixel <= 8 ? 4u << bitsPerPixel : 0;
    // 54 is the 14-byte file header plus the 40-byte info header. The third number is the offset
    // of the pixels, which moves back by the size of the colour table.
    u32(54 + palette + 8), u32(0), u32(54 + palette);
    // The positive height is what makes the rows run bottom-up.
    u32(40), u32(2), u32(1), u16(1), u16(static_cast<uint16_t>(bitsPerPixel)), u32(compression);
    u32(8), u32(2835), u32(2835), u32(0), u32(0);
    b.append(palette, '\x10');
    // Two pixels of 24 bits take 6 bytes, and rows are padded to a multiple of four, hence 8.
    b.append(8, '\x7F');
    return b;
}

// The IHDR checksum of a PNG turned wrong.
std::string BreakFirstChecksum(std::string png)
{
    // The signature takes 8 bytes, the chunk's length and type another 8 and the IHDR data 13, so
    // index 29 is the first checksum byte. XOR with a value other than zero is sure to change it.
    // The input must be longer than 29 bytes.
    png[8 + 8 + 13] = static_cast<char>(png[8 + 8 + 13] ^ 0x55);
    return png;
}

// A PNG whose header declares 40000 x 40000 pixels, and nothing after it.
std::string HugePngHeader()
{
    // The length is given because the literal contains null bytes, at the first of which a plain C
    // string would end. 0x9C40 is 40000, once for the width and once for the height.
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x9c\x40\0\0\x9c\x40\x08\x06\0\0\0", 29);
    // Four bytes fill the place of the checksum, which makes the header chunk complete at 33
    // bytes.
    return b + std::string(4, '\0');
}

TEST(CheckPictures, DecodesWhatTheHomeScreenLoadsAndNamesWhatItCannot)
{
    using S = PictureProbe::Status;
    const std::string png = test::ReadBytes(kBase / "desktopshotcutpic/mail.png");
    const std::string jpeg = test::ReadBytes(kBase / "800480/titlebar.JPG");
    // The rows below cut the file at byte 33 and change byte 29. A short or unreadable sample has
    // to stop the test here.
    ASSERT_GT(png.size(), 60u);
    struct Case {
        const char* what;
        std::string bytes;
        S status;
        int width, height;
    };
    // Corrupt is expected for pictures that are cut off and for bytes of no known format, even
    // none at all. Unsupported is expected for recognised formats or variants that the probe does
    // not decode, and also for the wrong checksum and the huge size. Cutting at 33 bytes leaves a
    // whole PNG header without picture data, so a good header alone must not pass.
    const Case cases[] = {
        {"png", png, S::Ok, 60, 60},
        {"jpeg", jpeg, S::Ok, 800, 28},
        {"bmp", Bmp(24, 0), S::Ok, 2, 1},
        {"png cut short", png.substr(0, png.size() / 2), S::Corrupt, 0, 0},
        {"png header only", png.substr(0, 33), S::Corrupt, 0, 0},
        {"jpeg without frame", jpeg.substr(0, 20), S::Corrupt, 0, 0},
        {"text", "not a picture", S::Corrupt, 0, 0},
        {"empty", "", S::Corrupt, 0, 0},
        {"rle bitmap", Bmp(8, 1), S::Unsupported, 0, 0},
        {"gif", "GIF89a\x01\x00\x01\x00\x00\x00\x00;", S::Unsupported, 0, 0},
        {"tiff", std::string("II*\0\x08\0\0\0", 8), S::Unsupported, 0, 0},
        {"ico", std::string("\0\0\1\0\1\0", 6), S::Unsupported, 0, 0},
        {"png with a wrong checksum", BreakFirstChecksum(png), S::Unsupported, 0, 0},
        {"png of 4 GB of pixels", HugePngHeader(), S::Unsupported, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PictureProbe p = ProbePictureBytes(c.bytes);
        EXPECT_EQ(p.status, c.status);
        // Rows that are not Ok expect 0 x 0, even where the header states a size, as in the PNG of
        // 40000 x 40000.
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.height, c.height);
        // A reason is required for every status except Ok, where it must be empty.
        EXPECT_EQ(p.reason.empty(), c.status == S::Ok);
    }
}

class CheckInstallationTest : public test::ScratchDir {};

TEST_F(CheckInstallationTest, NamesMatchWithoutCaseAsOnTheTablet)
{
    const fs::path root = m_dir / "inst";
    fs::copy(kBase, root, fs::copy_options::recursive);
    // The files move from a renamed folder into a new one. Renaming them within the folder being
    // listed could make the iterator meet a new name and swap it back.
    fs::rename(root / "800480", root / "800480x");
    fs::create_directory(root / "800480");
    for (const auto& e : fs::directory_iterator(root / "800480x")) {
        std::string name = e.path().filename().string();
        // Swaps the case of ASCII letters only, so titlebar.JPG becomes TITLEBAR.jpg and digits
        // stay as they are.
        for (char& c : name)
            c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        fs::rename(e.path(), root / "800480" / name);
    }
    // fs::remove deletes only an empty folder, which this one is once its files have moved.
    fs::remove(root / "800480x");
    fs::rename(root / "desktopshotcutpic", root / "DesktopShotcutPic");

    const CheckResult r = CheckInstallation(root, {});
    ASSERT_TRUE(r.readable);
    // The base has nothing to report, so any finding here means that a name was missed because of
    // its case. Each one is printed as its own failure.
    for (const Finding& f : r.findings)
        ADD_FAILURE() << FormatFinding(f);
    EXPECT_EQ(ExitStatusFor(r), 0);
}

TEST_F(CheckInstallationTest, AFolderThatCannotBeReadIsExitStatusTwo)
{
    test::WriteBytes(m_dir / "file", "x");
    // A path that does not exist and one that is a plain file must give the same result: there is
    // no folder to read.
    for (const fs::path& p : {m_dir / "missing", m_dir / "file"}) {
        const CheckResult r = CheckInstallation(p, {});
        EXPECT_FALSE(r.readable);
        // Status 2 keeps "could not look" apart from status 1, "looked and found errors".
        EXPECT_EQ(ExitStatusFor(r), 2);
    }
    // An empty folder is an installation with everything missing.
    const CheckResult empty = CheckInstallation(m_dir / ".", {});
    EXPECT_TRUE(empty.readable);
    EXPECT_EQ(ExitStatusFor(empty), 1);
}

// Replaces `from` with `to` in a file of the installation.
void Edit(const fs::path& file, const std::string& from, const std::string& to)
{
    // Works on raw bytes, so GBK text passes through unchanged. Only the first match is replaced,
    // which matters for short patterns such as "=2".
    std::string text = test::ReadBytes(file);
    const size_t at = text.find(from);
    // Stops an edit whose pattern is no longer in the base file, which would otherwise test an
    // unchanged installation. ASSERT leaves only this function, and the caller goes on.
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    test::WriteBytes(file, text);
}

class CheckChangedInstallation : public test::ScratchDir {
protected:
    void SetUp() override
    {
        // The base class has to run first, because m_dir is used on the next line.
        ScratchDir::SetUp();
        m_root = m_dir / "inst";
        fs::copy(kBase, m_root, fs::copy_options::recursive);
    }

    // The base installation with `change` made.
    CheckResult CheckChanged(const std::function<void(const fs::path&)>& change)
    {
        // Removes the copy of the case before, so that changes do not add up from row to row.
        fs::remove_all(m_root);
        fs::copy(kBase, m_root, fs::copy_options::recursive);
        change(m_root);
        return CheckInstallation(m_root, {});
    }

    std::string Findings(const CheckResult& r) const
    {
        std::string out = "\n";  // every line starts after a line end
        for (const Finding& f : r.findings)
            out += FormatFinding(f) + "\n";
        return out;
    }

    // The copy under test, made anew by SetUp and by each CheckChanged.
    fs::path m_root;
};

// Each of these leaves the home screen starting: warnings that say what the
// tablet shows, never an error.
TEST_F(CheckChangedInstallation, WhatLumoraStartsWithIsAWarning)
{
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> change;
        const char* finding;  // the start of the expected warning's line
    };
    const Case cases[] = {
        {"no system.ini", [](const fs::path& r) { fs::remove(r / "system.ini"); },
         "warning system.ini: missing: every screen size uses the resolution folder 1024600"},
        {"no ShotCutConfig.ini", [](const fs::path& r) { fs::remove(r / "ShotCutConfig.ini"); },
         "warning ShotCutConfig.ini: missing: the shortcut bar is empty"},
        {"no search.ini", [](const fs::path& r) { fs::remove(r / "800480/search.ini"); },
         "warning 800480/search.ini: missing: the search box has no size"},
        {"no count beside icon keys",
         [](const fs::path& r) { Edit(r / "IconConfig.ini", "DESKTOP_ICONTOTALNUMBER=2\r\n", ""); },
         "warning IconConfig.ini:7: [DESKTOP_1] DESKTOP_ICONTOTALNUMBER: missing: the icons of this section are "
         "never read; the page shows none"},
        {"text after a count", [](const fs::path& r) { Edit(r / "ShotCutConfig.ini", "=2", "=2 ; two"); },
         "warning ShotCutConfig.ini:2: [SHOTCUT] SHOTCUT_ICONTOTALNUMBER: not a plain number: Lumora reads 2 icons"},
        {"text after the page count", [](const fs::path& r) { Edit(r / "IconConfig.ini", "NUMBER=2", "NUMBER=2x"); },
         "warning IconConfig.ini:2: [BACKGROUND] BACKGROUND_NUMBER: not a plain number: Lumora reads 2 pages"},
        {"a broken selected picture",
         [](const fs::path& r) { test::WriteBytes(r / "desktopshotcutpic/mailSel.png", "broken"); },
         "warning IconConfig.ini:9: [DESKTOP_1] DESKTOP_ICON_IMAGEPATH_0: desktopshotcutpic/mailSel.png cannot be "
         "loaded: the icon shows no selected picture"},
        {"a folder as selected picture",
         [](const fs::path& r) {
             // The file has to go first, since a folder cannot be created under a name that is
             // taken.
             fs::remove(r / "desktopshotcutpic/mailSel.png");
             fs::create_directory(r / "desktopshotcutpic/mailSel.png");
         },
         "warning IconConfig.ini:9: [DESKTOP_1] DESKTOP_ICON_IMAGEPATH_0: desktopshotcutpic/mailSel.png is a folder"},
        {"a GIF wallpaper",
         [](const fs::path& r) {
             // Written into both resolution folders, so neither keeps a picture that can be
             // decoded. The finding expected here names the one in 800480.
             for (const char* folder : {"800480", "1024600"})
                 test::WriteBytes(r / folder / "hill.jpg", "GIF89a\x01\x00\x01\x00\x00\x00\x00;");
         },
         "warning IconConfig.ini:5: [BACKGROUND] BACKGROUND_2: cannot verify 800480/hill.jpg: a GIF picture"},
        {"no default folder beside a mapped size", [](const fs::path& r) { fs::remove_all(r / "1024600"); },
         "warning 1024600: missing: the resolution folder of every screen size that system.ini does not map"},
        {"a search box off the screen",
         [](const fs::path& r) { Edit(r / "800480/search.ini", "RIGHT=560", "RIGHT=900"); },
         "warning 800480/search.ini:2: [GOOGLESEARCH] GOOGLESEARCH_LEFT: the search box (200, 100, 900, 120) does not "
         "lie on the 800x480 screen"},
        {"a search box beside its picture",
         [](const fs::path& r) { Edit(r / "800480/search.ini", "TOP=100", "TOP=10"); },
         "warning 800480/search.ini:2: [GOOGLESEARCH] GOOGLESEARCH_LEFT: the search box (200, 10, 560, 120) is not "
         "inside the search bar"},
        {"menu entries of two sizes",
         [](const fs::path& r) {
             // Both pictures of the entry change to 2x1, so they agree with each other and the
             // mismatch is with the AddShortcut entry.
             for (const char* name : {"DeleteShortcutOn.PNG", "DeleteShortcutOff.PNG"})
                 test::WriteBytes(r / "800480" / name, Bmp(24, 0));
         },
         "warning 800480/DeleteShortcutOn.PNG: is 2x1, but AddShortcutOn.PNG is"},
        {"UTF-8 without BOM, not Chinese",
         [](const fs::path& r) {
             // The GBK caption is replaced first because its bytes are not valid UTF-8 and would
             // settle the question. What stays is the two bytes C3 A9, which are one letter in
             // UTF-8 but also form a valid GBK pair.
             Edit(r / "IconConfig.ini", "TEXT_0=" + ToGbk(L"\u90AE\u4EF6"), "TEXT_0=Mail");
             Edit(r / "IconConfig.ini", "TEXT_1=Clock", "TEXT_1=Caf\xC3\xA9");
         },
         "warning IconConfig.ini:15: UTF-8 without a byte-order mark, read as GBK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CheckResult r = CheckChanged(c.change);
        const std::string text = Findings(r);
        // Other warnings may appear beside the expected one, but a single error would turn the
        // status into 1.
        EXPECT_EQ(ExitStatusFor(r), 0) << text;
        EXPECT_NE(text.find(std::string("\n") + c.finding), std::string::npos) << text;
    }
}

// Files written to hurt: the check ends at once, and every finding stays one
// line that shows what is there.
TEST_F(CheckChangedInstallation, HostileFilesEndQuicklyAndKeepOneFindingPerLine)
{
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> change;
        const char* finding;  // a line expected among the findings
    };
    // The two huge counts come with a key near their end, so stopping at the first gap and running
    // up to the count would both go wrong. The expected messages show where the search ends:
    // wallpaper 66 and icon index 65. The key with a null byte is built with its length, 8,
    // because a plain literal would stop after SHOT.
    const Case cases[] = {
        {"a billion pages, one far wallpaper key",
         [](const fs::path& r) {
             Edit(r / "IconConfig.ini", "NUMBER=2", "NUMBER=999999999");
             Edit(r / "IconConfig.ini", "BACKGROUND_2=", "BACKGROUND_999999999=");
         },
         "error IconConfig.ini:1: [BACKGROUND] BACKGROUND_2: Load background picture failed,please check the "
         "background config! (no wallpaper named here nor up to BACKGROUND_66)"},
        {"a billion icons, one far key",
         [](const fs::path& r) {
             Edit(r / "ShotCutConfig.ini", "NUMBER=2", "NUMBER=999999999");
             Edit(r / "ShotCutConfig.ini", "IMAGEPATH_1=", "IMAGEPATH_999999998=");
         },
         "error ShotCutConfig.ini:1: [SHOTCUT] SHOTCUT_ICON_IMAGEPATH_2: Load pic\\ failed! (index 2 to 65 are "
         "missing between 0 and the count)"},
        {"control characters in a picture name",
         [](const fs::path& r) { Edit(r / "IconConfig.ini", "IMAGEPATH_1=clock", "IMAGEPATH_1=\x1b[2Jclock\rerror "); },
         "error IconConfig.ini:14: [DESKTOP_1] DESKTOP_ICON_IMAGEPATH_1: Load "
         "desktopshotcutpic\\\\x1B[2Jclock\\x0Derror "
         ".png failed! (missing)"},
        {"a NUL in a key name",
         [](const fs::path& r) { Edit(r / "ShotCutConfig.ini", "SHOTCUT_ICON_PARAM_0", std::string("SHOT\0CUT", 8)); },
         "warning ShotCutConfig.ini:6: [SHOTCUT] SHOT\\x00CUT: unknown key: never read"},
        {"a line end in a file name", [](const fs::path& r) { test::WriteBytes(r / "pic/a\nerror b.png", "x"); },
         "warning pic/a\\x0Aerror b.png: unused picture: nothing in the installation shows it"},
        {"a picture of 4 GB of pixels",
         [](const fs::path& r) { test::WriteBytes(r / "pic/help.png", HugePngHeader()); },
         "warning ShotCutConfig.ini:8: [SHOTCUT] SHOTCUT_ICON_IMAGEPATH_1: cannot verify pic/help.png: a picture too "
         "large for Lumora's first decoder; make sure the tablet shows it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CheckResult r = CheckChanged(c.change);
        const std::string text = Findings(r);
        // The line end after the text makes this a match of the whole line, unlike the warnings
        // test, which compares only the start.
        EXPECT_NE(text.find(std::string("\n") + c.finding + "\n"), std::string::npos) << text;
        // Looks at every finding, not just the expected one. The cast matters where char is
        // signed: bytes of UTF-8 text above 0x7F would be negative there and count as control
        // characters.
        for (const Finding& f : r.findings)
            for (const char ch : FormatFinding(f))
                EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) << FormatFinding(f);
    }
}

// Chinese folder, picture and resolution-folder names, read under the C
// locale: file names must not pass through it.
TEST_F(CheckChangedInstallation, ChineseNamesWorkUnderTheCLocale)
{
    std::setlocale(LC_ALL, "C");
    const std::wstring mail = L"\u90AE\u4EF6";              // "邮件"
    const std::wstring folder = L"\u516B\u767E";            // "八百"
    const fs::path root = m_dir / ToUtf8(L"\u5B89\u88C5");  // "安装"
    fs::rename(m_root, root);
    // Leaves the folder with the Chinese name as the only resolution folder, so the screen's
    // pictures can be found there alone.
    fs::remove_all(root / "1024600");
    fs::rename(root / "800480", root / ToUtf8(folder));
    fs::rename(root / "desktopshotcutpic/mail.png", root / "desktopshotcutpic" / ToUtf8(mail + L".png"));
    // The selected picture is renamed along with the normal one. The configuration names only the
    // normal one, and the other is looked up by adding Sel to the name.
    fs::rename(root / "desktopshotcutpic/mailSel.png", root / "desktopshotcutpic" / ToUtf8(mail + L"Sel.png"));
    // A picture that can be decoded but that no setting names, so it can only be reported as
    // unused.
    test::WriteBytes(root / "pic" / ToUtf8(L"\u65E7.png"), test::ReadBytes(root / "pic/help.png"));  // "旧.png"
    // The ini holds the folder name in GBK while the disk has it in UTF-8, so the check has to
    // convert between the two to find it.
    test::WriteBytes(root / "system.ini", "[RESOLUTION]\r\n800*480=" + ToGbk(folder) + "\r\n1024*600=1024600\r\n");
    Edit(root / "IconConfig.ini", "IMAGEPATH_0=mail.png", "IMAGEPATH_0=" + ToGbk(mail) + ".png");
    // No such picture exists. That gives two of the expected lines: an error for the missing file,
    // and a warning for clock.png, which nothing uses any more.
    Edit(root / "IconConfig.ini", "IMAGEPATH_1=clock.png", "IMAGEPATH_1=" + ToGbk(L"\u949F.png"));  // "钟.png"

    const CheckResult r = CheckInstallation(root, {});
    ASSERT_TRUE(r.readable);
    const std::string text = Findings(r);
    const std::string expected[] = {
        ToUtf8(L"error IconConfig.ini:14: [DESKTOP_1] DESKTOP_ICON_IMAGEPATH_1: Load desktopshotcutpic\\\u949F.png "
               L"failed! (missing)"),
        ToUtf8(L"warning desktopshotcutpic/clock.png: unused picture"),
        ToUtf8(L"warning pic/\u65E7.png: unused picture"),
    };
    for (const std::string& line : expected)
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // Absence is the proof here: if the lookup of the Chinese name had failed, a finding would
    // quote it.
    EXPECT_EQ(text.find(ToUtf8(mail)), std::string::npos) << text;    // found with its selected picture
    EXPECT_EQ(text.find(ToUtf8(folder)), std::string::npos) << text;  // found, and every picture in it
    // The missing clock picture is an error, so the status is 1 even though the other names were
    // found.
    EXPECT_EQ(ExitStatusFor(r), 1);
}

}  // namespace
}  // namespace lumora
