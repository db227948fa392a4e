// lumora-check: every problem of an installation at once, before it reaches a tablet.
#include <cstdio>
#include <string>
#include <vector>

#include "check/check_args.h"
#include "check/install_files.h"
#include "check/installation_check.h"
#include "framework/codepage.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// UTF-8 text to standard output. A Windows console shows it through its
// wide output, whatever its code page; files and pipes get the bytes.
void Print(const std::string& text)
{
#ifdef _WIN32
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (out != INVALID_HANDLE_VALUE && GetConsoleMode(out, &mode)) {
        std::fflush(stdout);
        const std::wstring wide = lumora::FromUtf8(text);
        DWORD written = 0;
        WriteConsoleW(out, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
#endif
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// `root` is the installation folder as the system spells it: POSIX keeps its
// bytes, so that no locale stands between the argument and the folder.
int Run(const std::vector<std::wstring>& args, const std::vector<std::filesystem::path>& paths)
{
    const lumora::CheckArgs parsed = lumora::ParseCheckArgs(args);
    if (!parsed.ok) {
        std::fprintf(stderr, "lumora-check: %s\n%s", parsed.error.c_str(), lumora::kCheckUsage);
        return 2;
    }
    std::filesystem::path root = lumora::PathFromWide(parsed.installation);
    for (size_t k = 0; k < args.size(); ++k)
        if (args[k] == parsed.installation)
            root = paths[k];
    const lumora::CheckResult result = lumora::CheckInstallation(root,
                                                                 lumora::CheckOptions{parsed.width, parsed.height});
    if (!result.readable) {
        std::fprintf(stderr, "lumora-check: %s: not a folder that can be read\n",
                     lumora::ToUtf8(parsed.installation).c_str());
        return 2;
    }
    std::string text;
    if (parsed.json) {
        text = lumora::FormatFindingsJson(result.findings) + "\n";
    } else {
        for (const lumora::Finding& f : result.findings)
            text += lumora::FormatFinding(f) + "\n";
    }
    Print(text);
    std::fflush(stdout);
    return lumora::ExitStatusFor(result);
}

}  // namespace

#ifdef _WIN32
// Wide arguments: installation folders may have names outside the ANSI code page.
int wmain(int argc, wchar_t** argv)
{
    std::vector<std::filesystem::path> paths;
    for (int k = 1; k < argc; ++k)
        paths.emplace_back(argv[k]);
    return Run(std::vector<std::wstring>(argv + 1, argv + argc), paths);
}
#else
int main(int argc, char** argv)
{
    std::vector<std::wstring> args;
    std::vector<std::filesystem::path> paths;
    for (int k = 1; k < argc; ++k) {
        args.push_back(lumora::FromUtf8(argv[k]));
        paths.emplace_back(argv[k]);
    }
    return Run(args, paths);
}
#endif
