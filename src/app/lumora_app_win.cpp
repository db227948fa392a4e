#include "app/lumora_app_win.h"

#include <commdlg.h>
#include <ole2.h>

#include <cstdio>

#include "app/main_frame_win.h"
#include "desktop/lumora_view_win.h"
#include "framework/ini_store.h"
#include "framework/module_path_win.h"
#include "framework/system_library_win.h"
#include "framework/window_win.h"
#include "home/fatal_win.h"
#include "res/resource.h"

namespace lumora {

namespace {

class CAboutDlg : public CDialog {
public:
    void Run(HWND parent) { DoModal(IDD_ABOUTBOX, parent); }
};

std::wstring LoadResourceString(UINT id)
{
    const wchar_t* text = nullptr;
    const int length = LoadStringW(ModuleInstance(), id, reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 ? std::wstring(text, static_cast<size_t>(length)) : std::wstring();
}

}  // namespace

CLumoraApp::CLumoraApp() = default;

CLumoraApp::~CLumoraApp()
{
    // Windows go before the driver they may still call.
    m_pFrame.reset();
}

bool CLumoraApp::InitInstance()
{
    m_gdiplus.emplace();

    // A library without readec or writeec is refused like a missing one:
    // the first call of the missing entry point would crash the home screen.
    if (m_driver.Load(L"ecdriver.dll") != CEcDriver::LoadResult::Loaded) {
        AppMessageBox(L"Failed to Load Hardware Driver!");
        return false;
    }

    ResolveFolders(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));

    if (FAILED(OleInitialize(nullptr))) {
        AppMessageBox(LoadResourceString(IDP_OLE_INIT_FAILED));
        return false;
    }
    m_bOleStarted = true;

    // Document, then frame; the frame's creation creates the view.
    m_pDoc = std::make_unique<CLumoraDoc>();
    if (!m_pDoc->OnNewDocument())
        return false;
    m_context.emplace(AppContext{m_folders, m_driver, m_shell, m_pictures, nullptr, nullptr, &m_fatal});
    m_pFrame = std::make_unique<CMainFrame>(*m_context, [this](UINT id) { return OnCommand(id); });
    if (!m_pFrame->Create())
        return false;
    m_pFrame->GetView()->OnInitialUpdate();

    m_pFrame->ShowWindow(SW_SHOW);
    UpdateWindow(m_pFrame->GetSafeHwnd());
    return true;
}

void CLumoraApp::ResolveFolders(int cx, int cy)
{
    const std::wstring path = ModuleFilePath(nullptr);
    if (path.empty()) {
        std::printf("GetModuleFileName failed (%lu)\n", GetLastError());
        return;
    }
    m_folders = lumora::ResolveFolders(path, cx, cy);
    // Saves killed midway in earlier runs left their temporary files behind.
    for (const wchar_t* name : {L"IconConfig.ini", L"ShotCutConfig.ini"})
        IniStore::RemoveStaleTemporaries(FolderFile(m_folders.program, name));
}

int CLumoraApp::Run()
{
    m_nExitCode = RunMessageLoop();
    return m_nExitCode;
}

int CLumoraApp::ExitInstance()
{
    m_pFrame.reset();
    m_pDoc.reset();
    // Pictures go before the graphics library that drew them.
    m_pictures.Release();
    m_gdiplus.reset();
    m_driver.Free();
    if (m_bOleStarted)
        OleUninitialize();
    m_bOleStarted = false;
    return m_nExitCode;
}

bool CLumoraApp::OnCommand(UINT id)
{
    HWND owner = m_pFrame ? m_pFrame->GetSafeHwnd() : nullptr;
    switch (id) {
    case ID_APP_ABOUT:
        CAboutDlg().Run(owner);
        return true;
    case ID_FILE_NEW:
        if (m_pDoc)
            (void)m_pDoc->OnNewDocument();
        return true;
    case ID_FILE_OPEN: {
        // The document keeps nothing, so opening one changes nothing.
        wchar_t file[MAX_PATH] = L"";
        OPENFILENAMEW ofn{};
        ofn.lStructSize = sizeof(ofn);
        ofn.hwndOwner = owner;
        ofn.lpstrFile = file;
        ofn.nMaxFile = MAX_PATH;
        ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
        (void)ShowOpenFileDialog(ofn);
        return true;
    }
    default:
        return false;
    }
}

}  // namespace lumora
