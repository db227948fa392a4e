#pragma once
// Resource ids of Lumora.

#define IDP_OLE_INIT_FAILED 100
#define IDR_MAINFRAME 128
