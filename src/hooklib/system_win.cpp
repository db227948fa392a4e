// Inside Tapwire.dll: system folders and functions loaded at run time.
#include "hooklib/system_win.h"

#include "hooklib/launch_paths.h"

void SystemDirectory(wchar_t (&dir)[MAX_PATH])
{
    const UINT n = GetSystemDirectoryW(dir, MAX_PATH);
    // A result of MAX_PATH or more is the size needed, not a length written, so it counts as
    // failure. The empty string then makes JoinPath refuse the folder.
    if (n == 0 || n >= MAX_PATH)
        dir[0] = L'\0';
}

void SystemWindowsDirectory(wchar_t (&dir)[MAX_PATH])
{
    const UINT n = GetSystemWindowsDirectoryW(dir, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        dir[0] = L'\0';
}

FARPROC SystemProc(const wchar_t* library, const char* name)
{
    wchar_t dir[MAX_PATH];
    SystemDirectory(dir);
    wchar_t path[MAX_PATH];
    if (!tapwire::JoinPath(dir, library, path, MAX_PATH))
        return nullptr;
    // Already loaded, this only counts one more reference.
    HMODULE module = LoadLibraryW(path);
    // The module reference is not released, so the returned pointer stays valid after this call.
    return module ? GetProcAddress(module, name) : nullptr;
}

bool IsWow64()
{
    using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
    // Missing before XP SP2: no such system runs 32-bit programs on a 64-bit one.
    auto isWow64Process = LoadedProc<IsWow64ProcessFn>(L"kernel32.dll", "IsWow64Process");
    BOOL wow64 = FALSE;
    // The flag counts only if the function exists and its call succeeds; otherwise the process is
    // taken as not WOW64.
    return isWow64Process && isWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

bool ReadRegistryString(HKEY root, const wchar_t* key, const wchar_t* name, wchar_t (&text)[MAX_PATH])
{
    using RegOpenKeyExWFn = LONG(WINAPI*)(HKEY, LPCWSTR, DWORD, REGSAM, PHKEY);
    using RegQueryValueExWFn = LONG(WINAPI*)(HKEY, LPCWSTR, LPDWORD, LPDWORD, LPBYTE, LPDWORD);
    using RegCloseKeyFn = LONG(WINAPI*)(HKEY);
    // Emptied first, so every early failure leaves the caller an empty string.
    text[0] = L'\0';
    auto open = SystemFn<RegOpenKeyExWFn>(L"advapi32.dll", "RegOpenKeyExW");
    auto query = SystemFn<RegQueryValueExWFn>(L"advapi32.dll", "RegQueryValueExW");
    auto close = SystemFn<RegCloseKeyFn>(L"advapi32.dll", "RegCloseKey");
    HKEY handle = nullptr;
    // All three functions must be found before the key is opened, or there would be a handle with
    // no way to close it.
    if (!open || !query || !close || open(root, key, 0, KEY_QUERY_VALUE, &handle) != 0)
        return false;
    wchar_t value[MAX_PATH + 1] = L"";
    DWORD type = 0;
    DWORD bytes = sizeof(value) - sizeof(wchar_t);  // room for a terminator the value may lack
    const LONG read = query(handle, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &bytes);
    // Closed before the result is checked, so both outcomes release the key.
    close(handle);
    if (read != 0 || (type != REG_SZ && type != REG_EXPAND_SZ))
        return false;
    // An 8-character value stored without a terminator gives 16 bytes and a zero at index 8. The
    // reduced size passed to the query keeps the index at MAX_PATH or below, the last element.
    value[bytes / sizeof(wchar_t)] = L'\0';
    if (type == REG_SZ) {
        lstrcpynW(text, value, MAX_PATH);
        return true;
    }
    const DWORD n = ExpandEnvironmentStringsW(value, text, MAX_PATH);
    // The count includes the terminator, so exactly MAX_PATH still fits; a larger one is the size
    // needed, and the text is emptied again.
    if (n == 0 || n > MAX_PATH) {
        text[0] = L'\0';
        return false;
    }
    return true;
}
