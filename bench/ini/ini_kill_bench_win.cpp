// The Windows save under TerminateProcess: a writer process saving in a loop
// is killed at random moments, and every kill must leave exactly the old or
// the new file, with no temporary file once start-up has run.
//
//   ini_kill_bench [KILLS] [SEED]   (run.sh runs it under Wine)
#include <windows.h>

#include <cstdio>
#include <cwchar>

#include "bench_clock_win.h"
#include "framework/module_path_win.h"
#include "ini_kill_loop.h"

int wmain(int argc, wchar_t** argv)
{
    const int kills = argc > 1 ? _wtoi(argv[1]) : 1000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(_wtoi(argv[2])) : 20261216u;
    const std::wstring self = lumora::ModuleFilePath(nullptr);
    const std::wstring writer = self.substr(0, self.find_last_of(L'\\') + 1) + L"ini_writer.exe";

    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::filesystem::path dir = std::filesystem::path(temp) /
                                      (L"lumora-ini-kill-" + std::to_wstring(GetCurrentProcessId()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);

    const double start = lumora::bench::NowSeconds();
    const lumora::test::KillLoopResult r = lumora::test::RunKillLoop(writer, dir, kills, seed);
    const double seconds = lumora::bench::NowSeconds() - start;
    std::filesystem::remove_all(dir);

    std::printf("kills survived            %d of %d\n", r.rounds, kills);
    std::printf("left the old / new file   %d / %d\n", r.oldOrNewSeen[0], r.oldOrNewSeen[1]);
    std::printf("left a temporary file     %d (all removed by the next start)\n", r.leftTemporary);
    std::printf("time                      %.1f s (%.0f ms a kill)\n", seconds, 1e3 * seconds / (kills ? kills : 1));
    if (!r.failure.empty())
        std::printf("FAILED: %s\n", r.failure.c_str());
    return r.failure.empty() ? 0 : 1;
}
