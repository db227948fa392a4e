#pragma once
// Kills a Win32 process that saves "IconConfig.ini" in a loop at random
// moments and checks what every kill leaves: exactly the old or the new file,
// and nothing else once start-up has removed stale temporary files. Shared by
// the Win32 tests (a few dozen kills) and bench/ini (a thousand). Random
// moments reach into the system's own calls, where no step of a save stops.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "framework/ini_store.h"
#include "home/config.h"

namespace lumora::test {

// The two layouts the writer alternates between: a full page whose captions
// GBK holds, so the file stays GBK.
inline std::vector<IconRecord> KillTestPage(const std::wstring& tag)
{
    std::vector<IconRecord> icons;
    for (int i = 0; i < 24; ++i)
        icons.push_back({tag + std::to_wstring(i) + L".png", L"\u5E94\u7528 " + tag + std::to_wstring(i),
                         L"C:\\Programs\\" + tag + L".exe", L"--page " + std::to_wstring(i), i % 3 == 0});
    return icons;
}

inline std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The file as each layout leaves it, saved over the other one in `file`;
// false when they cannot be saved.
inline bool KillTestBytes(const std::filesystem::path& file, std::string (&bytes)[2])
{
    const std::vector<IconRecord> layouts[2] = {KillTestPage(L"alpha"), KillTestPage(L"beta")};
    for (int k : {1, 0}) {
        if (!SaveDesktopPage(file, 0, &layouts[k]))
            return false;
        bytes[k] = FileBytes(file);
    }
    return true;
}

// ini_writer's exit code when it killed itself at its step.
constexpr DWORD kKilledAtStep = 99;

struct KillLoopResult {
    int rounds = 0;
    int oldOrNewSeen[2] = {0, 0};  // kills that left the first / the second layout
    int leftTemporary = 0;         // kills that left a temporary file until the next start
    std::string failure;           // empty when every kill left a sound folder
};

// `writer` is ini_writer.exe; `dir` an empty folder of the caller's.
inline KillLoopResult RunKillLoop(const std::wstring& writer, const std::filesystem::path& dir, int rounds,
                                  unsigned seed)
{
    KillLoopResult result;
    const std::filesystem::path file = dir / L"IconConfig.ini";
    std::string bytes[2];
    if (!KillTestBytes(file, bytes)) {
        result.failure = "the layouts cannot be saved";
        return result;
    }
    std::mt19937 random(seed);
    std::uniform_int_distribution<DWORD> delayMs(0, 25);
    for (int round = 0; round < rounds; ++round) {
        const std::string where = "round " + std::to_string(round) + ": ";
        const std::wstring eventName = L"lumora-ini-writer-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                       std::to_wstring(round);
        HANDLE started = CreateEventW(nullptr, TRUE, FALSE, eventName.c_str());
        std::wstring command = L"\"" + writer + L"\" \"" + file.wstring() + L"\" loop " + eventName;
        STARTUPINFOW si{};
        si.cb = sizeof(si);
        PROCESS_INFORMATION pi{};
        if (!started ||
            !CreateProcessW(writer.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
            result.failure = where + "the writer cannot be started";
            if (started)
                CloseHandle(started);
            return result;
        }
        // The kill lands a random moment after the first save, somewhere in
        // the middle of the following ones.
        const HANDLE waits[2] = {started, pi.hProcess};
        const DWORD woke = WaitForMultipleObjects(2, waits, FALSE, 60000);
        if (woke == WAIT_OBJECT_0)
            Sleep(delayMs(random));
        TerminateProcess(pi.hProcess, 99);
        WaitForSingleObject(pi.hProcess, 60000);
        DWORD code = 0;
        GetExitCodeProcess(pi.hProcess, &code);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        CloseHandle(started);
        if (woke != WAIT_OBJECT_0 || code != 99) {
            result.failure = where + "the writer did not run until killed (exit code " + std::to_string(code) + ")";
            return result;
        }

        const std::string now = FileBytes(file);
        if (now != bytes[0] && now != bytes[1]) {
            result.failure = where + "the file is neither layout (" + std::to_string(now.size()) + " bytes)";
            return result;
        }
        ++result.oldOrNewSeen[now == bytes[0] ? 0 : 1];
        const auto entries = [&] {
            return std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator());
        };
        result.leftTemporary += entries() > 1;
        IniStore::RemoveStaleTemporaries(file);
        if (entries() != 1) {
            result.failure = where + "more than the file is left after the next start";
            return result;
        }
        ++result.rounds;
    }
    return result;
}

}  // namespace lumora::test
