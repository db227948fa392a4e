// The shared section MyData. Built with -fno-toplevel-reorder so that the
// variables keep this order in the section. Every one carries an explicit
// initial value: the section is created once, from the file's image, when
// the first process maps the library.
#include "hooklib/tapwire_win.h"

#define TAPWIRE_SHARED __attribute__((section("MyData"), shared))

HWND g_hookWnd TAPWIRE_SHARED = nullptr;
WORD g_zoomKey TAPWIRE_SHARED = 0;
WORD g_zoomModifiers TAPWIRE_SHARED = 0;
HWND g_zoomWnd TAPWIRE_SHARED = nullptr;
HHOOK g_keyboardHook TAPWIRE_SHARED = nullptr;
BOOL g_zoomEnabled TAPWIRE_SHARED = FALSE;
BOOL g_zoomToggle TAPWIRE_SHARED = FALSE;
int g_savedMouse[3] TAPWIRE_SHARED = {0, 0, 0};
BOOL g_slowMouse TAPWIRE_SHARED = TRUE;
BOOL g_mouseSaved TAPWIRE_SHARED = FALSE;
HPALETTE g_zoomPalette TAPWIRE_SHARED = nullptr;
BOOL g_notifyKeySeen TAPWIRE_SHARED = FALSE;
// Appended after the documented fields, which keep their offsets: the hold
// trigger (not the host) showed the zoom window.
BOOL g_zoomHeld TAPWIRE_SHARED = FALSE;
