#pragma once
// Which file a hot key starts. The hook runs inside whatever program has the
// focus, with that program's current folder, so a bare name could find a
// planted "osk.exe" or "IEXPLORE.exe" there: both are started by full path.
// Fixed buffers, no standard library strings: the library is mapped into
// every program and must not pull in the C++ runtime's exception support.
#include <cstddef>

namespace tapwire {

constexpr size_t LAUNCH_PATH_CAPACITY = 300;  // a full path, with room to spare

struct LaunchPath {
    wchar_t szText[LAUNCH_PATH_CAPACITY] = {};
    bool IsEmpty() const { return szText[0] == L'\0'; }
};

// `dir`, a backslash unless it ends in one, and `tail` into `out`; false
// (and `out` empty) when `dir` is empty or the result does not fit.
bool JoinPath(const wchar_t* dir, const wchar_t* tail, wchar_t* out, size_t capacity);

// osk.exe ships only in the native system folder. A 32-bit program on a
// 64-bit system sees SysWOW64 as its system folder and reaches the native one
// through "<windows>\Sysnative" (switching the redirection off on the thread
// would also redirect the DLLs the program loads meanwhile). Empty when the
// folder it needs is unknown: nothing is started then.
LaunchPath OskPath(bool wow64, const wchar_t* systemDir, const wchar_t* windowsDir);

// The browser registered under "App Paths\IEXPLORE.EXE" (its default value,
// environment strings already expanded; null when there is none), or the
// plain name "IEXPLORE" when there is none or it is not an absolute path.
LaunchPath BrowserPath(const wchar_t* registered);

}  // namespace tapwire
