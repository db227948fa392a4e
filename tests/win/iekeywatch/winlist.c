/* winlist IMAGE: prints every top-level window (EnumWindows: hidden ones too)
 * of the running processes whose executable is IMAGE, one line each:
 *
 *   <class> TAB <title> TAB <visible 0/1> TAB <texts of its child windows, joined by |>
 *
 * and then "processes <n>" and "consoles <n>": how many such processes run
 * and how many of them have a console attached. UTF-8. Exit code 0. */
#include <windows.h>
#include <tlhelp32.h>
#include <stdio.h>
#include <wchar.h>

#define MAX_PIDS 64

static DWORD g_pids[MAX_PIDS];
static int g_count;

static void Print(const wchar_t* text)
{
    char buffer[4096];
    if (WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, sizeof(buffer), NULL, NULL) > 0)
        fputs(buffer, stdout);
}

static BOOL CALLBACK PrintChild(HWND child, LPARAM first)
{
    wchar_t text[512] = L"";
    GetWindowTextW(child, text, 512);
    if (!*(int*)first)
        Print(L"|");
    *(int*)first = 0;
    Print(text);
    return TRUE;
}

static BOOL CALLBACK ListWindow(HWND window, LPARAM unused)
{
    (void)unused;
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    for (int i = 0; i < g_count; i++) {
        if (g_pids[i] != pid)
            continue;
        wchar_t cls[256] = L"", title[512] = L"";
        GetClassNameW(window, cls, 256);
        GetWindowTextW(window, title, 512);
        Print(cls);
        Print(L"\t");
        Print(title);
        Print(IsWindowVisible(window) ? L"\t1\t" : L"\t0\t");
        int first = 1;
        EnumChildWindows(window, PrintChild, (LPARAM)&first);
        Print(L"\n");
    }
    return TRUE;
}

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2)
        return 2;
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry;
    ZeroMemory(&entry, sizeof(entry));
    entry.dwSize = sizeof(entry);
    for (BOOL ok = Process32FirstW(snap, &entry); ok && g_count < MAX_PIDS; ok = Process32NextW(snap, &entry))
        if (_wcsicmp(entry.szExeFile, argv[1]) == 0)
            g_pids[g_count++] = entry.th32ProcessID;
    CloseHandle(snap);

    EnumWindows(ListWindow, 0);

    int consoles = 0;
    FreeConsole();
    for (int i = 0; i < g_count; i++) {
        if (AttachConsole(g_pids[i])) {
            consoles++;
            FreeConsole();
        }
    }
    printf("processes %d\nconsoles %d\n", g_count, consoles);
    fflush(stdout);
    return 0;
}
