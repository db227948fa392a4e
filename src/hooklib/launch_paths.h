#pragma once
// Which file a hot key starts. The hook runs inside whatever program has the
// focus, with that program's current folder, so a bare name could find a
// planted "osk.exe" or "IEXPLORE.exe" there: both are started by full path.
#include <string>

namespace tapwire {

// osk.exe ships only in the native system folder. A 32-bit program on a
// 64-bit system sees SysWOW64 as its system folder and reaches the native one
// through "<windows>\Sysnative" (switching the redirection off on the thread
// would also redirect the DLLs the program loads meanwhile). Empty when the
// folder it needs is unknown: nothing is started then.
std::wstring OskPath(bool wow64, const std::wstring& systemDir, const std::wstring& windowsDir);

// The browser registered under "App Paths\IEXPLORE.EXE" (its default value,
// environment strings already expanded), or the plain name "IEXPLORE" when
// there is none or it is not an absolute path.
std::wstring BrowserPath(const std::wstring* registered);

}  // namespace tapwire
