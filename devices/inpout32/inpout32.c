/* Simulated port-I/O library: the one export IEKeyWatch uses, with the key
 * reading kept in "inpout32.key" beside the library so that tests and the
 * demo can set it from outside while the watcher runs. The file holds one or
 * more 16-bit values (decimal, or hex with 0x), read one per call:
 *
 *   1 1 1 0       three presses, then released for good
 *
 * The last value repeats. Whenever the file's text changes, reading starts
 * again at its first value. A missing file reads 0.
 *
 * When the environment variable INPOUT32_LOG names a file, every call appends
 * "<milliseconds since boot> <value>" to it, so a test can see the polls.
 *
 * Built with INPOUT32_NO_KEY, the library exports no getiekey at all. */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define MAX_TEXT 512
#define MAX_VALUES 128

static wchar_t g_path[MAX_PATH];
static char g_lastText[MAX_TEXT];
static unsigned g_index;

static void KeyPath(void)
{
    if (g_path[0])
        return;
    HMODULE self = NULL;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       (LPCWSTR)(void*)KeyPath, &self);
    GetModuleFileNameW(self, g_path, MAX_PATH);
    wchar_t* slash = wcsrchr(g_path, L'\\');
    wcscpy(slash ? slash + 1 : g_path, L"inpout32.key");
}

static void ReadText(char* text)
{
    text[0] = '\0';
    KeyPath();
    FILE* f = _wfopen(g_path, L"rb");
    if (!f)
        return;
    size_t n = fread(text, 1, MAX_TEXT - 1, f);
    text[n] = '\0';
    fclose(f);
}

static unsigned short CurrentValue(void)
{
    char text[MAX_TEXT];
    ReadText(text);
    if (strcmp(text, g_lastText) != 0) {
        strcpy(g_lastText, text);
        g_index = 0;
    }
    unsigned short values[MAX_VALUES];
    unsigned n = 0;
    const char* p = text;
    char* end;
    for (unsigned long v; n < MAX_VALUES && (v = strtoul(p, &end, 0), end != p); p = end)
        values[n++] = (unsigned short)v;
    if (n == 0)
        return 0;
    if (g_index < n)
        return values[g_index++];
    return values[n - 1];
}

#ifndef INPOUT32_NO_KEY
static void LogCall(unsigned short value)
{
    wchar_t log[MAX_PATH];
    if (!GetEnvironmentVariableW(L"INPOUT32_LOG", log, MAX_PATH))
        return;
    HANDLE file = CreateFileW(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return;
    char line[48];
    int n = snprintf(line, sizeof(line), "%lu %u\n", (unsigned long)GetTickCount(), value);
    DWORD written = 0;
    WriteFile(file, line, (DWORD)n, &written, NULL);
    CloseHandle(file);
}

__declspec(dllexport) unsigned short getiekey(void)
{
    unsigned short value = CurrentValue();
    LogCall(value);
    return value;
}
#else
/* Something to export, so that the library is a normal one without getiekey. */
__declspec(dllexport) unsigned short readkeyfile(void)
{
    return CurrentValue();
}
#endif
