// The Windows side of the code page and the INI store: conversions through
// code page 936, 16-bit wide strings, and saving with MoveFileExW.
#include "framework/codepage.h"
#include "framework/ini_store.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace lumora {
namespace {

const std::wstring kCaption = L"\u6211\u7684\u7535\u8111";  // "我的电脑"
const std::string kCaptionGbk = "\xCE\xD2\xB5\xC4\xB5\xE7\xC4\xD4";

TEST(CodePageWin, ConvertsThroughCodePage936)
{
    struct Case {
        std::wstring text;
        std::string gbk;
        bool lossless;
    };
    const Case cases[] = {
        {L"Mail 1", "Mail 1", true},
        {kCaption, kCaptionGbk, true},
        {L"x\U0001F600y", "x??y", false},
        {L"\uD55C", "?", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text));
        bool lossless = !c.lossless;
        EXPECT_EQ(ToGbk(c.text, &lossless), c.gbk);
        EXPECT_EQ(lossless, c.lossless);
        if (c.lossless) {
            EXPECT_EQ(FromGbk(c.gbk), c.text);
        }
    }
    // wchar_t is UTF-16 here: a pair is one character in UTF-8.
    EXPECT_EQ(ToUtf8(L"\U0001F600"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(FromUtf8("\xF0\x9F\x98\x80"), std::wstring(L"\xD83D\xDE00"));
    EXPECT_EQ(FromUtf16Le(ToUtf16Le(L"a\U0001F600")), L"a\U0001F600");
}

class IniStoreWin : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        m_dir = std::filesystem::path(temp) / (L"lumora_ini_" + std::to_wstring(GetCurrentProcessId()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override
    {
        SetFileAttributesW((m_dir / L"t.ini").c_str(), FILE_ATTRIBUTE_NORMAL);
        std::filesystem::remove_all(m_dir);
    }
    std::string Bytes() const
    {
        std::ifstream in(m_dir / L"t.ini", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    size_t FileCount() const
    {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(m_dir), {}));
    }

    std::filesystem::path m_dir;
};

TEST_F(IniStoreWin, ReplacesTheFileAndSwitchesToUtf16ThatTheSystemReads)
{
    const std::filesystem::path file = m_dir / L"t.ini";
    std::ofstream(file, std::ios::binary) << "[S]\r\nK=" << kCaptionGbk << "\r\n";
    IniStore ini(file);
    EXPECT_EQ(ini.GetString(L"S", L"K"), kCaption);
    ini.SetString(L"S", L"E", L"Game \U0001F600");
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(Bytes().substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(FileCount(), 1u) << "no temporary file left";

    // The system's own profile functions read the switched file as we wrote it.
    wchar_t buffer[260] = {};
    GetPrivateProfileStringW(L"S", L"E", L"", buffer, 260, file.c_str());
    EXPECT_EQ(std::wstring(buffer), L"Game \U0001F600");
    GetPrivateProfileStringW(L"S", L"K", L"", buffer, 260, file.c_str());
    EXPECT_EQ(std::wstring(buffer), kCaption);
}

TEST_F(IniStoreWin, FileThatCannotBeReplacedStaysAsItWas)
{
    const std::filesystem::path file = m_dir / L"t.ini";
    std::ofstream(file, std::ios::binary) << "[S]\r\nK=1\r\n";
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    IniStore ini(file);
    ini.SetInt(L"S", L"K", 2);
    EXPECT_FALSE(ini.Save());
    EXPECT_EQ(Bytes(), "[S]\r\nK=1\r\n");
    EXPECT_EQ(FileCount(), 1u) << "no temporary file left";
}

}  // namespace
}  // namespace lumora
