#include "check/check_args.h"
#include "check/findings.h"
#include "check/installation_check.h"
#include "check/picture_probe.h"
#include "ini_test_util.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace lumora {
namespace {

namespace fs = std::filesystem;

const fs::path kBase = LUMORA_CHECK_BASE;

TEST(CheckArgs, ParsesTheCommandLine)
{
    struct Case {
        std::vector<std::wstring> args;
        bool ok;
        bool json = false;
        int width = 0, height = 0;
        std::wstring dir = {};
    };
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
    EXPECT_EQ(FormatFinding(findings[0]),
              "error IconConfig.ini:12: [DESKTOP_1] DESKTOP_ICON_IMAGEPATH_0: Load desktopshotcutpic\\a.png failed! "
              "(missing)");
    EXPECT_EQ(FormatFinding(findings[1]), "warning pic/\xE9\x82\xAE\xE4\xBB\xB6.png: unused \"x\"\ttab\x01");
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
    EXPECT_EQ(ExitStatusFor(std::vector<Finding>(findings.begin() + 1, findings.end())), 0);
}

// A bottom-up BMP of 2 x 1 pixels; `compression` 1 is RLE, which bitmaps of 8 bits may use.
std::string Bmp(int bitsPerPixel, uint32_t compression)
{
    std::string b = "BM";
    const auto u32 = [&b](uint32_t v) {
        for (int k = 0; k < 4; ++k)
            b.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
    };
    const auto u16 = [&b](uint16_t v) {
        b.push_back(static_cast<char>(v & 0xFF));
        b.push_back(static_cast<char>(v >> 8));
    };
    const uint32_t palette = bitsPerPixel <= 8 ? 4u << bitsPerPixel : 0;
    u32(54 + palette + 8), u32(0), u32(54 + palette);
    u32(40), u32(2), u32(1), u16(1), u16(static_cast<uint16_t>(bitsPerPixel)), u32(compression);
    u32(8), u32(2835), u32(2835), u32(0), u32(0);
    b.append(palette, '\x10');
    b.append(8, '\x7F');
    return b;
}

TEST(CheckPictures, DecodesWhatTheHomeScreenLoadsAndNamesWhatItCannot)
{
    using S = PictureProbe::Status;
    const std::string png = test::ReadBytes(kBase / "desktopshotcutpic/mail.png");
    const std::string jpeg = test::ReadBytes(kBase / "800480/titlebar.JPG");
    ASSERT_GT(png.size(), 60u);
    struct Case {
        const char* what;
        std::string bytes;
        S status;
        int width, height;
    };
    const Case cases[] = {
        {"png", png, S::Ok, 60, 60},
        {"jpeg", jpeg, S::Ok, 800, 28},
        {"bmp", Bmp(24, 0), S::Ok, 2, 1},
        {"png cut short", png.substr(0, png.size() / 2), S::Corrupt, 0, 0},
        {"png header only", png.substr(0, 33), S::Corrupt, 0, 0},
        {"jpeg without frame", jpeg.substr(0, 20), S::Corrupt, 0, 0},
        {"gif", "GIF89a\x01\x00\x01\x00\x00\x00\x00;", S::Corrupt, 0, 0},
        {"text", "not a picture", S::Corrupt, 0, 0},
        {"empty", "", S::Corrupt, 0, 0},
        {"rle bitmap", Bmp(8, 1), S::Unsupported, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PictureProbe p = ProbePictureBytes(c.bytes);
        EXPECT_EQ(p.status, c.status);
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.height, c.height);
        EXPECT_EQ(p.reason.empty(), c.status == S::Ok);
    }
}

class CheckInstallationTest : public test::ScratchDir {};

TEST_F(CheckInstallationTest, NamesMatchWithoutCaseAsOnTheTablet)
{
    const fs::path root = m_dir / "inst";
    fs::copy(kBase, root, fs::copy_options::recursive);
    fs::rename(root / "800480", root / "800480x");
    fs::create_directory(root / "800480");
    for (const auto& e : fs::directory_iterator(root / "800480x")) {
        std::string name = e.path().filename().string();
        for (char& c : name)
            c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        fs::rename(e.path(), root / "800480" / name);
    }
    fs::remove(root / "800480x");
    fs::rename(root / "desktopshotcutpic", root / "DesktopShotcutPic");

    const CheckResult r = CheckInstallation(root, {});
    ASSERT_TRUE(r.readable);
    for (const Finding& f : r.findings)
        ADD_FAILURE() << FormatFinding(f);
    EXPECT_EQ(ExitStatusFor(r), 0);
}

TEST_F(CheckInstallationTest, AFolderThatCannotBeReadIsExitStatusTwo)
{
    test::WriteBytes(m_dir / "file", "x");
    for (const fs::path& p : {m_dir / "missing", m_dir / "file"}) {
        const CheckResult r = CheckInstallation(p, {});
        EXPECT_FALSE(r.readable);
        EXPECT_EQ(ExitStatusFor(r), 2);
    }
    // An empty folder is an installation with everything missing.
    const CheckResult empty = CheckInstallation(m_dir / ".", {});
    EXPECT_TRUE(empty.readable);
    EXPECT_EQ(ExitStatusFor(empty), 1);
}

}  // namespace
}  // namespace lumora
