#pragma once
// Resource ids of Lumora.

#define IDP_OLE_INIT_FAILED 100
#define IDD_ABOUTBOX 100
#define IDR_MAINFRAME 128

// Standard commands of the application.
#define ID_FILE_NEW 57600
#define ID_FILE_OPEN 57601
#define ID_APP_EXIT 57665
#define ID_APP_ABOUT 57664

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
