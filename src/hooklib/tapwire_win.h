#pragma once
// Inside Tapwire.dll. The library is mapped into every program whose input
// thread runs the hook: what the hook reads or writes lives in the shared
// section MyData (one copy for all processes), what only the host process
// needs is ordinary per-process data.
#include <windows.h>

#include "hooklib/hook_rules.h"

#include <cstdint>
#include <type_traits>

static_assert(std::is_same_v<BOOL, int32_t>, "the rules take the shared flags as int32_t");

// Shared section MyData, in this order (tapwire_shared_win.cpp).
extern HWND g_hookWnd;
extern WORD g_zoomKey;
extern WORD g_zoomModifiers;
extern HWND g_zoomWnd;
extern HHOOK g_keyboardHook;
extern BOOL g_zoomEnabled;
extern BOOL g_zoomToggle;
extern int g_savedMouse[3];
extern BOOL g_slowMouse;
extern BOOL g_mouseSaved;
extern HPALETTE g_zoomPalette;
extern BOOL g_notifyKeySeen;
extern BOOL g_zoomHeld;

// Per process.
extern HINSTANCE g_moduleInstance;

// The zoom window's timer, which runs only while the window shows.
constexpr UINT_PTR ZOOM_TIMER_ID = 132;

LRESULT CALLBACK KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam);

// The zoom window exists; a handle whose window is gone counts as none.
bool HasZoomWindow();
// Shows or hides the zoom window for the trigger; `hold`: the hold trigger
// keeps it shown, and the window's timer hides it once the keys read up.
void ShowZoomByTrigger(bool show, bool hold);
// A key's state: the calling thread's view or the physical one.
bool KeyIsDown(uint16_t vk, tapwire::KeySource source);
// The library leaves a process: where it is the host, the mouse settings
// the zoom window saved are put back and its handle is dropped.
void DetachZoomHost();
