#pragma once
// Functions of system DLLs that are loaded at their first use rather than
// before the program starts: under Wine, importing comdlg32, shell32,
// powrprof and winmm costs a window that shows nothing else 36 to 60 ms of
// start-up, comctl32 costs the home screen about 10 ms, and the first paint
// needs none of them.
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>

namespace lumora {

// `dll` by its full path in the system folder, searched for nowhere else; null
// when it is missing. The search flags that say the same are refused on
// systems without the 2011 loader update, XP among them.
HMODULE LoadSystemLibrary(const wchar_t* dll);

// `name` of `dll`, loaded from the system folder only; null when either is
// missing. The DLL stays loaded. `F` is the function's pointer type, as
// decltype(&::Name) gives it.
template <class F>
F SystemFunction(const wchar_t* dll, const char* name)
{
    HMODULE module = LoadSystemLibrary(dll);
    if (!module)
        return nullptr;
    // Through the type every function pointer converts to without a warning.
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// The system's open-file dialog; false when it is missing or was cancelled.
inline bool ShowOpenFileDialog(OPENFILENAMEW& ofn)
{
    static const auto open = SystemFunction<decltype(&::GetOpenFileNameW)>(L"comdlg32.dll", "GetOpenFileNameW");
    return open && open(&ofn);
}

// Registers the common controls' window classes; false when comctl32 is
// missing or refuses.
inline bool RegisterCommonControls()
{
    const auto init = SystemFunction<decltype(&::InitCommonControlsEx)>(L"comctl32.dll", "InitCommonControlsEx");
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    return init && init(&controls);
}

}  // namespace lumora
