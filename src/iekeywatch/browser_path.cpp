/*
 * Turns the result of a system directory query into the browser's full path; only the drive letter
 * is kept, so "D:\WINDOWS\system32" gives "D:\Program Files\Internet Explorer\IExplore.exe".
 */
#include "iekeywatch/browser_path.h"

namespace iekeywatch {

namespace {
constexpr char BROWSER_TAIL[] = ":\\Program Files\\Internet Explorer\\IExplore.exe";

bool IsDriveLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
}  // namespace

std::optional<std::string> BrowserPathFromSystemDir(const char* buffer, unsigned copied, unsigned capacity)
{
    if (buffer == nullptr || copied == 0 || copied >= capacity || !IsDriveLetter(buffer[0]))
        return std::nullopt;
    return std::string(1, buffer[0]) + BROWSER_TAIL;
}

}  // namespace iekeywatch
