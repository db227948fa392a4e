// Saves "IconConfig.ini" through the real writers, for tests that kill it or
// deny it a folder.
//
//   ini_writer <file> loop <event>  alternates the two kill-test layouts until
//                                   killed; sets the named event after the
//                                   first save
//   ini_writer <file> logon <page>  one start-page save; exit code 0 when saved
#include <windows.h>

#include <string>

#include "ini_kill_loop.h"

int wmain(int argc, wchar_t** argv)
{
    if (argc != 4)
        return 2;
    const std::filesystem::path file = argv[1];
    const std::wstring mode = argv[2];
    if (mode == L"logon")
        return lumora::WriteStartPage(file, _wtoi(argv[3])) ? 0 : 1;
    if (mode != L"loop")
        return 2;
    HANDLE started = OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[3]);
    if (!started)
        return 3;
    const std::vector<lumora::IconRecord> layouts[2] = {lumora::test::KillTestPage(L"alpha"),
                                                        lumora::test::KillTestPage(L"beta")};
    // Start with the layout the file does not hold, so that every save changes it.
    int next = lumora::test::FileBytes(file).find("alpha") != std::string::npos ? 1 : 0;
    for (bool first = true;; first = false, next ^= 1) {
        if (!lumora::SaveDesktopPage(file, 0, &layouts[next]))
            return 1;
        if (first)
            SetEvent(started);
    }
}
