// lumora-check: every problem of an installation at once, before it reaches a tablet.
#include <cstdio>
#include <string>
#include <vector>

#include "check/check_args.h"
#include "check/installation_check.h"
#include "framework/codepage.h"

namespace {

int Run(const std::vector<std::wstring>& args)
{
    const lumora::CheckArgs parsed = lumora::ParseCheckArgs(args);
    if (!parsed.ok) {
        std::fprintf(stderr, "lumora-check: %s\n%s", parsed.error.c_str(), lumora::kCheckUsage);
        return 2;
    }
    const lumora::CheckResult result = lumora::CheckInstallation(std::filesystem::path(parsed.installation),
                                                                 lumora::CheckOptions{parsed.width, parsed.height});
    if (!result.readable) {
        std::fprintf(stderr, "lumora-check: %s: not a folder that can be read\n",
                     lumora::ToUtf8(parsed.installation).c_str());
        return 2;
    }
    if (parsed.json) {
        std::printf("%s\n", lumora::FormatFindingsJson(result.findings).c_str());
    } else {
        for (const lumora::Finding& f : result.findings)
            std::printf("%s\n", lumora::FormatFinding(f).c_str());
    }
    std::fflush(stdout);
    return lumora::ExitStatusFor(result);
}

}  // namespace

#ifdef _WIN32
// Wide arguments: installation folders may have names outside the ANSI code page.
int wmain(int argc, wchar_t** argv)
{
    return Run(std::vector<std::wstring>(argv + 1, argv + argc));
}
#else
int main(int argc, char** argv)
{
    std::vector<std::wstring> args;
    for (int k = 1; k < argc; ++k)
        args.push_back(lumora::FromUtf8(argv[k]));
    return Run(args);
}
#endif
