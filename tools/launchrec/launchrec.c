/* Launch recorder: stands in for any program the system opens in tests.
 *
 * Appends one UTF-8 line per start to the file named by LAUNCHREC_LOG, or to
 * the program's own path + ".log" when that is unset:
 *
 *   <own module path> TAB <command line> TAB <working folder> TAB <show command> TAB <milliseconds since boot>
 *
 * and ends at once. Each line is one append (FILE_APPEND_DATA), so concurrent
 * starts never tear each other's lines. */
#include <windows.h>
#include <stdio.h>
#include <wchar.h>

/* A command line has at most 32767 characters. */
#define LINE_CHARS 40000

/* One write a line: appends of whole lines never interleave. */
static void AppendLine(HANDLE file, const wchar_t* line)
{
    static char buffer[3 * LINE_CHARS];
    int n = WideCharToMultiByte(CP_UTF8, 0, line, -1, buffer, sizeof(buffer), NULL, NULL);
    if (n > 1) {
        DWORD written = 0;
        WriteFile(file, buffer, (DWORD)(n - 1), &written, NULL);
    }
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE prev, PWSTR cmd, int show)
{
    (void)instance; (void)prev; (void)cmd;
    wchar_t self[MAX_PATH] = L"";
    GetModuleFileNameW(NULL, self, MAX_PATH);

    wchar_t logPath[MAX_PATH + 8];
    if (!GetEnvironmentVariableW(L"LAUNCHREC_LOG", logPath, MAX_PATH))
        swprintf(logPath, MAX_PATH + 8, L"%ls.log", self);

    wchar_t cwd[MAX_PATH] = L"";
    GetCurrentDirectoryW(MAX_PATH, cwd);

    STARTUPINFOW si;
    GetStartupInfoW(&si);
    int shown = (si.dwFlags & STARTF_USESHOWWINDOW) ? si.wShowWindow : show;

    HANDLE file = CreateFileW(logPath, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    static wchar_t line[LINE_CHARS];
    swprintf(line, LINE_CHARS, L"%ls\t%ls\t%ls\t%d\t%lu\n", self, GetCommandLineW(), cwd, shown,
             (unsigned long)GetTickCount());
    line[LINE_CHARS - 1] = L'\0';
    AppendLine(file, line);
    CloseHandle(file);
    return 0;
}
