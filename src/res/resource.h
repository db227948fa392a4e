#pragma once
// Resource ids of Lumora.

#define IDP_OLE_INIT_FAILED 100
#define IDD_ABOUTBOX 100
#define IDR_MAINFRAME 128

// Standard commands of the application.
#define ID_FILE_NEW 57600
#define ID_FILE_OPEN 57601
#define ID_APP_ABOUT 57664

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// The shortcut drawer and the add/delete menu.
#define IDD_SHORTCUT_DRAWER 130
#define IDD_ADD_SHORTCUT_MENU 133

// The volume and brightness pop-up and its controls.
#define IDD_VOLSCREEN_POPUP 131
#define IDC_VOLUME_SLIDER 1000
#define IDC_MUTE 1001
#define IDC_BRIGHTNESS_SLIDER 1002

// Scroll-bar bitmaps.
#define IDB_HSCROLL_LEFT 201
#define IDB_HSCROLL_RIGHT 202
#define IDB_HSCROLL_CHANNEL 203
#define IDB_HSCROLL_THUMB_KEYED 204
#define IDB_HSCROLL_THUMB 205
#define IDB_VSCROLL_UP 206
#define IDB_VSCROLL_DOWN 207
#define IDB_VSCROLL_CHANNEL 208
#define IDB_VSCROLL_THUMB_KEYED 209
#define IDB_VSCROLL_THUMB 210
