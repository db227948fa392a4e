#pragma once
// Inside Tapwire.dll: what the library takes from the system beyond XP's
// surface, and the libraries it loads only when a program is started. A
// function a system lacks is a null pointer here, and its caller falls back.
#include <windows.h>

// A function of a library that every program has loaded (kernel32, user32).
template <typename Fn>
Fn LoadedProc(const wchar_t* module, const char* name)
{
    HMODULE handle = GetModuleHandleW(module);
    return handle ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(handle, name))) : nullptr;
}

// A function of a library in the system folder, loaded by full path so the
// focused program's own folder is never searched. The library stays loaded.
FARPROC SystemProc(const wchar_t* library, const char* name);

template <typename Fn>
Fn SystemFn(const wchar_t* library, const char* name)
{
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(SystemProc(library, name)));
}

// The system folder, or an empty string.
void SystemDirectory(wchar_t (&dir)[MAX_PATH]);
// The shared Windows folder (not a per-user one under a terminal server), or
// an empty string.
void SystemWindowsDirectory(wchar_t (&dir)[MAX_PATH]);
// A 32-bit process on a 64-bit system.
bool IsWow64();

// A string value of the registry (`name` null: the key's default value),
// environment strings expanded. advapi32 is loaded here rather than imported,
// as shell32 is: most programs that take a key never need either.
bool ReadRegistryString(HKEY root, const wchar_t* key, const wchar_t* name, wchar_t (&text)[MAX_PATH]);
