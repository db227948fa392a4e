/* Simulated embedded controller: the two exports of the device's driver
 * library, with the registers kept in "ecdriver.regs" beside the library so
 * that tests and the demo can read and set them from outside while Lumora
 * runs. One line per register, both numbers in hex:
 *
 *   F421=0046
 *
 * A register that has no line reads 0. Writes replace the file atomically. */
#include <windows.h>
#include <stdio.h>
#include <string.h>

#define MAX_REGS 64

typedef struct {
    unsigned short address, value;
} Reg;

static wchar_t g_path[MAX_PATH];

static void RegsPath(void)
{
    if (g_path[0])
        return;
    HMODULE self = NULL;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       (LPCWSTR)(void*)RegsPath, &self);
    GetModuleFileNameW(self, g_path, MAX_PATH);
    wchar_t* slash = wcsrchr(g_path, L'\\');
    wcscpy(slash ? slash + 1 : g_path, L"ecdriver.regs");
}

static int Load(Reg* regs)
{
    RegsPath();
    FILE* f = _wfopen(g_path, L"r");
    if (!f)
        return 0;
    int n = 0;
    unsigned a, v;
    while (n < MAX_REGS && fscanf(f, " %x = %x", &a, &v) == 2) {
        regs[n].address = (unsigned short)a;
        regs[n].value = (unsigned short)v;
        n++;
    }
    fclose(f);
    return n;
}

#ifndef ECDRIVER_WITHOUT_WRITEEC
static void Store(const Reg* regs, int n)
{
    wchar_t tmp[MAX_PATH + 8];
    swprintf(tmp, MAX_PATH + 8, L"%ls.tmp", g_path);
    FILE* f = _wfopen(tmp, L"w");
    if (!f)
        return;
    for (int i = 0; i < n; i++)
        fprintf(f, "%04X=%04X\n", regs[i].address, regs[i].value);
    fclose(f);
    MoveFileExW(tmp, g_path, MOVEFILE_REPLACE_EXISTING);
}
#endif

__declspec(dllexport) unsigned short readec(unsigned short address)
{
    Reg regs[MAX_REGS];
    int n = Load(regs);
    for (int i = 0; i < n; i++)
        if (regs[i].address == address)
            return regs[i].value;
    return 0;
}

#ifndef ECDRIVER_WITHOUT_WRITEEC
__declspec(dllexport) void writeec(unsigned short address, unsigned short value)
{
    Reg regs[MAX_REGS];
    int n = Load(regs);
    int i = 0;
    while (i < n && regs[i].address != address)
        i++;
    if (i == n) {
        if (n == MAX_REGS)
            return;
        regs[n++].address = address;
    }
    regs[i].value = value;
    Store(regs, n);
}
#endif
