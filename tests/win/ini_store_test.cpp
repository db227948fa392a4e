// The Windows side of the code page and the INI store: conversions through
// code page 936, 16-bit wide strings, and saving with MoveFileExW.
#include "framework/ini_store.h"
#include "../unit/codepage_cases.h"
#include "../unit/ini_kill_points.h"
#include "framework/codepage.h"
#include "home/config.h"
#include "ini_kill_loop.h"
#include "win_test_util.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace lumora {
namespace {

using test::kCaption;
using test::kCaptionGbk;

TEST(CodePageWin, ConvertsThroughCodePage936)
{
    for (const test::CodePageCase& c : test::kCodePageCases) {
        SCOPED_TRACE(ToUtf8(c.text));
        // Starting from the opposite of the expected value makes the check below fail if ToGbk
        // leaves the flag unwritten.
        bool lossless = !c.lossless;
        EXPECT_EQ(ToGbk(c.text, &lossless), c.gbk);
        EXPECT_EQ(lossless, c.lossless);
        // Text that code page 936 cannot hold has lost characters in its bytes, so only lossless
        // cases can make the way back.
        if (c.lossless) {
            EXPECT_EQ(FromGbk(c.gbk), c.text);
        }
    }
    // wchar_t is UTF-16 here: a pair is one character in UTF-8.
    EXPECT_EQ(ToUtf8(L"\U0001F600"), "\xF0\x9F\x98\x80");
    // U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give 0xD800 + 0x3D = 0xD83D, and
    // its lower ten, 0x200, give 0xDC00 + 0x200 = 0xDE00.
    EXPECT_EQ(FromUtf8("\xF0\x9F\x98\x80"), std::wstring(L"\xD83D\xDE00"));
    EXPECT_EQ(FromUtf16Le(ToUtf16Le(L"a\U0001F600")), L"a\U0001F600");
}

// Gives each test an empty folder. The process id in its name keeps test programs running side by
// side apart; tests within one process reuse the same path, so it is cleared both before and after
// each.
class IniStoreWin : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        m_dir = std::filesystem::path(temp) / (L"lumora_ini_" + std::to_wstring(GetCurrentProcessId()));
        // Process ids come round again, and files left by an earlier run would upset FileCount.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override
    {
        // Takes off the read-only mark that a test may have set, which can stop Windows from
        // deleting the file. Where a test has no t.ini the call just fails, and its result is
        // ignored.
        SetFileAttributesW((m_dir / L"t.ini").c_str(), FILE_ATTRIBUTE_NORMAL);
        std::filesystem::remove_all(m_dir);
    }
    std::string Bytes() const
    {
        // Binary mode keeps \r\n as two bytes, so the comparisons see what is on disk. A missing
        // file reads as an empty string.
        std::ifstream in(m_dir / L"t.ini", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    size_t FileCount() const
    {
        // A default-constructed iterator marks the end of the listing. A count of 1 after a save
        // means that the target stands alone in the folder.
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(m_dir), {}));
    }

    std::filesystem::path m_dir;
};

TEST_F(IniStoreWin, ReplacesTheFileAndSwitchesToUtf16ThatTheSystemReads)
{
    const std::filesystem::path file = m_dir / L"t.ini";
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before the
    // store opens the file.
    std::ofstream(file, std::ios::binary) << "[S]\r\nK=" << kCaptionGbk << "\r\n";
    IniStore ini(file);
    EXPECT_EQ(ini.GetString(L"S", L"K"), kCaption);
    // Code page 936 has no form for this character, so the file cannot stay GBK without losing it.
    ini.SetString(L"S", L"E", L"Game \U0001F600");
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(Bytes().substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(FileCount(), 1u) << "no temporary file left";

    // The system's own profile functions read the switched file as we wrote it.
    wchar_t buffer[260] = {};
    GetPrivateProfileStringW(L"S", L"E", L"", buffer, 260, file.c_str());
    EXPECT_EQ(std::wstring(buffer), L"Game \U0001F600");
    // K came from the GBK bytes, so this shows that the switch converted the old values along with
    // the new one.
    GetPrivateProfileStringW(L"S", L"K", L"", buffer, 260, file.c_str());
    EXPECT_EQ(std::wstring(buffer), kCaption);
}

TEST_F(IniStoreWin, FileThatCannotBeReplacedStaysAsItWas)
{
    const std::filesystem::path file = m_dir / L"t.ini";
    std::ofstream(file, std::ios::binary) << "[S]\r\nK=1\r\n";
    // MoveFileExW does not replace a read-only file, which makes the save fail at its last move.
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    IniStore ini(file);
    ini.SetInt(L"S", L"K", 2);
    EXPECT_FALSE(ini.Save());
    EXPECT_EQ(Bytes(), "[S]\r\nK=1\r\n");
    EXPECT_EQ(FileCount(), 1u) << "no temporary file left";
}

TEST_F(IniStoreWin, AReplacedFileKeepsItsHiddenAndSystemMarks)
{
    const std::filesystem::path file = m_dir / L"t.ini";
    std::ofstream(file, std::ios::binary) << "[S]\r\nK=1\r\n";
    const DWORD marks = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), marks));
    IniStore ini(file);
    ini.SetInt(L"S", L"K", 2);
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(Bytes(), "[S]\r\nK=2\r\n");
    // The mask leaves out other attributes, such as the archive mark, which the system may set by
    // itself.
    EXPECT_EQ(GetFileAttributesW(file.c_str()) & marks, marks);
    EXPECT_EQ(FileCount(), 1u) << "no temporary file left";
}

TEST_F(IniStoreWin, StartPageSaveKeepsEveryOtherByteOfUtf8AndGbkFiles)
{
    const std::filesystem::path file = m_dir / L"t.ini";
    // The last key has spaces around its equals sign and the others have none, so a save that
    // tidied the layout would show up in the byte comparison.
    const auto file1 = [](const std::string& notepad, const std::string& name) {
        return "[BACKGROUND]\r\nBACKGROUND_NUMBER=3\r\nBACKGROUND_LOGON=0\r\n\r\n[DESKTOP_1]\r\n"
               "DESKTOP_ICONTOTALNUMBER=2\r\nDESKTOP_ICON_TEXT_0=" +
               notepad + "\r\nDESKTOP_ICON_TEXT_1 = " + name + "\r\n";
    };
    const std::wstring notepad = L"\u8BB0\u4E8B\u672C";                       // "记事本"
    const std::wstring name = L"\u516D\u4E2A\u6C49\u5B57\u7684\u540D\u5B57";  // "六个汉字的名字"
    // Neither copy starts with a byte order mark, so the names can only be read back correctly if
    // the encoding is told from the bytes: the three characters of the first name take 9 bytes in
    // UTF-8 and 6 in GBK.
    const std::string files[] = {file1(ToUtf8(notepad), ToUtf8(name)), file1(ToGbk(notepad), ToGbk(name))};
    for (const std::string& before : files) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << before;
        ASSERT_TRUE(WriteStartPage(file, 2));
        std::string after = before;
        // "LOGON=" is 6 characters, so this lands on the digit. Page 2 is one digit like the 0
        // before it, and the expected file keeps its length.
        after[after.find("LOGON=0") + 6] = '2';
        EXPECT_EQ(Bytes(), after);
        const IniStore back(file);
        EXPECT_EQ(back.GetString(L"DESKTOP_1", L"DESKTOP_ICON_TEXT_0"), notepad);
        EXPECT_EQ(back.GetString(L"DESKTOP_1", L"DESKTOP_ICON_TEXT_1"), name);
    }
}

// The name has 245 + 4 = 249 characters of the 255 a file name may have, so a temporary name fails
// once it adds more than 6.
TEST_F(IniStoreWin, OnlyAFolderThatRefusesNewFilesIsWrittenInPlace)
{
    // The temporary name beside a name this long is longer than a file name
    // may be: that is no refusal, and the save fails with the file as it was.
    // (A refusing folder is written in place: test_ini_refused_folder.py.)
    const std::filesystem::path file = m_dir / (std::wstring(245, L'n') + L".ini");
    const std::string before = "[BACKGROUND]\r\nBACKGROUND_LOGON=0\r\nX=" + std::string(50, 'x') + "\r\n";
    std::ofstream(file, std::ios::binary) << before;
    IniStore ini(file);
    ini.SetInt(L"BACKGROUND", L"BACKGROUND_LOGON", 1);
    // Writing in place would have succeeded here, so a failed save shows that this way was not
    // taken.
    EXPECT_FALSE(ini.Save());
    // Bytes() reads t.ini, so the long name is read here directly.
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), before);
    EXPECT_EQ(FileCount(), 1u);
}

TEST_F(IniStoreWin, KilledWriterLeavesOldOrNewFileAndStartUpClearsItsTemporaryFile)
{
    const test::KillLoopResult r = test::RunKillLoop(test::ProgramFolder() + L"ini_writer.exe", m_dir, 40, 20261216);
    // The counts below mean something only when the loop ran without a failure, so the test stops
    // here otherwise.
    ASSERT_EQ(r.failure, "");
    EXPECT_EQ(r.rounds, 40);
    // Both layouts were left, so kills landed between saves, not only before the first.
    EXPECT_GT(r.oldOrNewSeen[0], 0);
    EXPECT_GT(r.oldOrNewSeen[1], 0);
}

// Runs `ini_writer <file> kill <step>` to its end.
test::WriterRun RunWriter(const std::filesystem::path& file, int killAt)
{
    test::WriterRun run;
    // Makes both pipe ends inheritable; the writer needs its end as standard output.
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE trail = nullptr, writerEnd = nullptr;
    if (!CreatePipe(&trail, &writerEnd, &inherit, 0)) {
        run.ended = "no pipe";
        return run;
    }
    // Takes the reading end back out of inheritance, so the child gets only the writing end.
    SetHandleInformation(trail, HANDLE_FLAG_INHERIT, 0);
    const std::wstring writer = test::ProgramFolder() + L"ini_writer.exe";
    std::wstring command = L"\"" + writer + L"\" \"" + file.wstring() + L"\" kill " +
                           (killAt == test::kNoKill ? L"none" : std::to_wstring(killAt));
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = writerEnd;
    PROCESS_INFORMATION pi{};
    // CreateProcessW may change the command line in place, so it is given the string's own
    // writable buffer.
    const bool started = CreateProcessW(writer.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                        &si, &pi);
    // While this process held a writing end, the read loop below would never see the pipe close
    // and would block after the last step.
    CloseHandle(writerEnd);
    if (!started) {
        CloseHandle(trail);
        run.ended = "the writer cannot be started";
        return run;
    }
    // Nothing is read during the wait, so the steps, one byte each, must fit in the pipe's buffer;
    // a writer blocked on a full pipe would count as hung.
    if (WaitForSingleObject(pi.hProcess, 60000) != WAIT_OBJECT_0) {
        TerminateProcess(pi.hProcess, 1);
        // TerminateProcess only starts the ending, so a second wait is needed before the pipe and
        // exit code are read.
        WaitForSingleObject(pi.hProcess, 60000);
        run.ended = "the writer hung";
    }
    // The writer has ended, so the pipe holds every step it passed.
    char step = 0;
    DWORD read = 0;
    // Once the writer's end is closed and the bytes are used up, ReadFile fails and ends the loop.
    while (ReadFile(trail, &step, 1, &read, nullptr) && read == 1)
        run.trail.push_back(static_cast<test::Step>(step));
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    // A hung writer already has its text in `ended`, so it never counts as killed at a step,
    // whatever its exit code.
    run.killed = run.ended.empty() && code == test::kKilledAtStep;
    if (run.ended.empty())
        run.ended = code == 0 ? "saved" : "exit code " + std::to_string(code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    CloseHandle(trail);
    return run;
}

// The two kill-test layouts, saved in the test's own folder.
std::pair<std::string, std::string> KillTestBytes(const std::filesystem::path& dir)
{
    std::string bytes[2];
    // An ASSERT would need a function returning void; after a failure here the strings are still
    // returned.
    EXPECT_TRUE(test::KillTestBytes(dir / L"layouts.ini", bytes));
    // The callers pass the test's own folder, so the scratch file must not stay behind among the
    // files under test.
    std::filesystem::remove(dir / L"layouts.ini");
    return {bytes[0], bytes[1]};
}

TEST_F(IniStoreWin, AKillAtAnyStepOfTheReplaceLeavesTheOldOrTheNewFile)
{
    const std::filesystem::path file = m_dir / L"IconConfig.ini";
    // The layouts are made and their scratch file removed before KillAtEveryStep begins, since
    // arguments are evaluated first. Each call of the lambda runs a fresh writer process on the
    // same file.
    test::KillAtEveryStep(test::kReplaceKillPoints, file, KillTestBytes(m_dir),
                          [&](int killAt) { return RunWriter(file, killAt); });
}

// Only a folder that refuses new files makes a save write in place, and only
// the machine outside Wine can make one: test_ini_kill_points_in_place.py runs
// this suite in one, and the plain run of the Win32 tests leaves it out.
class IniRefusingFolderWin : public IniStoreWin {};

TEST_F(IniRefusingFolderWin, AKillAtAnyStepOfTheWriteInPlaceLeavesWhatThatStepPromises)
{
    const wchar_t* folder = _wgetenv(L"LUMORA_REFUSING_FOLDER");
    if (!folder)
        GTEST_SKIP() << "needs a folder that refuses new files: see test_ini_kill_points_in_place.py";
    const std::filesystem::path file = std::filesystem::path(folder) / L"IconConfig.ini";
    // The expected layouts are still saved in m_dir, because the refusing folder would not take a
    // new layouts.ini.
    test::KillAtEveryStep(test::kInPlaceKillPoints, file, KillTestBytes(m_dir),
                          [&](int killAt) { return RunWriter(file, killAt); });
}

}  // namespace
}  // namespace lumora
