// Saves "IconConfig.ini" through the real writers, for tests that kill it or
// deny it a folder.
//
//   ini_writer <file> loop <event>  alternates the two kill-test layouts until
//                                   killed; sets the named event after the
//                                   first save
//   ini_writer <file> kill <step>   saves the kill-test layout the file does not
//                                   hold, writes each IniStore::SaveStep it
//                                   passes to stdout as one byte, and kills
//                                   itself with TerminateProcess as it passes
//                                   <step> (exit code kKilledAtStep; "none":
//                                   saves to the end, exit code 0 when saved)
//   ini_writer <file> logon <page>  one start-page save; exit code 0 when saved
#include <windows.h>

#include <string>

#include "ini_kill_loop.h"

namespace {

// The step `kill` mode dies at; -1 for none.
int s_nKillAt = -1;

void ReportStep(lumora::IniStore::SaveStep step)
{
    const char c = static_cast<char>(step);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), &c, 1, &written, nullptr);
    if (static_cast<int>(step) == s_nKillAt)
        TerminateProcess(GetCurrentProcess(), lumora::test::kKilledAtStep);
}

// The kill-test layout `file` does not hold, so that every save changes it.
int OtherLayout(const std::filesystem::path& file)
{
    return lumora::test::FileBytes(file).find("alpha") != std::string::npos ? 1 : 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 4)
        return 2;
    const std::filesystem::path file = argv[1];
    const std::wstring mode = argv[2];
    if (mode == L"logon")
        return lumora::WriteStartPage(file, _wtoi(argv[3])) ? 0 : 1;
    const std::vector<lumora::IconRecord> layouts[2] = {lumora::test::KillTestPage(L"alpha"),
                                                        lumora::test::KillTestPage(L"beta")};
    if (mode == L"kill") {
        s_nKillAt = std::wstring(argv[3]) == L"none" ? -1 : _wtoi(argv[3]);
        lumora::IniStore::SetSaveStepHookForTests(ReportStep);
        return lumora::SaveDesktopPage(file, 0, &layouts[OtherLayout(file)]) ? 0 : 1;
    }
    if (mode != L"loop")
        return 2;
    HANDLE started = OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[3]);
    if (!started)
        return 3;
    int next = OtherLayout(file);
    for (bool first = true;; first = false, next ^= 1) {
        if (!lumora::SaveDesktopPage(file, 0, &layouts[next]))
            return 1;
        if (first)
            SetEvent(started);
    }
}
