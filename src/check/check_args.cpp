/*
 * Turns the argument vector into a CheckArgs in one pass from left to right. The first thing wrong
 * ends the pass with an error text, and ok becomes true only when an installation folder was
 * found.
 */
#include "check/check_args.h"

namespace lumora {

namespace {

// A decimal number from 1 to 65535, as a screen side can be.
bool ParseSide(std::wstring_view text, int& out)
{
    if (text.empty() || text.size() > 5)
        return false;
    int value = 0;
    for (const wchar_t c : text) {
        if (c < L'0' || c > L'9')
            return false;
        // Five digits at most reach this loop, so the value peaks at 99999 and cannot overflow
        // before the range check.
        value = value * 10 + (c - L'0');
    }
    if (value < 1 || value > 65535)
        return false;
    out = value;
    return true;
}

bool ParseSize(std::wstring_view text, int& width, int& height)
{
    const size_t x = text.find_first_of(L"xX");
    // "1024x600" gives 1024 and 600. A second x lands in the height text and fails there as a
    // non-digit.
    return x != std::wstring_view::npos && ParseSide(text.substr(0, x), width) && ParseSide(text.substr(x + 1), height);
}

CheckArgs Fail(std::string why)
{
    // A fresh result drops whatever was parsed before the error, including a width stored before
    // its height failed.
    CheckArgs out;
    out.error = std::move(why);
    return out;
}

}  // namespace

CheckArgs ParseCheckArgs(const std::vector<std::wstring>& args)
{
    CheckArgs out;
    bool haveDir = false;
    bool optionsEnded = false;
    for (size_t k = 0; k < args.size(); ++k) {
        const std::wstring& a = args[k];
        // After "--", a folder whose name starts with a dash is accepted.
        if (!optionsEnded && a == L"--") {
            optionsEnded = true;
        } else if (!optionsEnded && a == L"--json") {
            out.json = true;
        } else if (!optionsEnded && a == L"--size") {
            if (k + 1 >= args.size())
                return Fail("--size needs WIDTHxHEIGHT");
            if (!ParseSize(args[++k], out.width, out.height))
                return Fail("--size takes WIDTHxHEIGHT, for example 1024x600");
        } else if (!optionsEnded && a.size() > 1 && a[0] == L'-') {
            return Fail("unknown option");
        } else if (haveDir) {
            return Fail("only one installation folder");
        } else {
            out.installation = a;
            haveDir = true;
        }
    }
    if (!haveDir)
        return Fail("no installation folder");
    out.ok = true;
    return out;
}

}  // namespace lumora
