#pragma once
// The application: start-up in a fixed order (graphics, driver, folders, OLE,
// then document, frame and view; the frame registers the common controls
// after the first paint), the message loop and the end.
#include <windows.h>

#include <memory>
#include <optional>

#include "app/lumora_doc.h"
#include "app/shell_launcher_win.h"
#include "framework/picture_win.h"
#include "home/app_context.h"
#include "home/fatal_win.h"
#include "home/shared_pictures_win.h"
#include "status/ec_driver_win.h"

namespace lumora {

class CMainFrame;

class CLumoraApp {
public:
    CLumoraApp();
    ~CLumoraApp();
    CLumoraApp(const CLumoraApp&) = delete;
    CLumoraApp& operator=(const CLumoraApp&) = delete;

    // True when the home screen runs; false ends the program at once (after
    // a message when the driver or OLE is missing).
    [[nodiscard]] bool InitInstance();
    // The message loop; its exit code.
    int Run();
    // Shuts GDI+ down and frees the driver; also after a failed start-up.
    int ExitInstance();

    // The application's command map: About, New and Open.
    bool OnCommand(UINT id);

private:
    void ResolveFolders(int cx, int cy);

    std::optional<CGdiplusSession> m_gdiplus;
    Folders m_folders;
    CEcDriver m_driver;
    CShellLauncher m_shell;
    SharedPictures m_pictures;
    // Where every fatal failure of the home screen goes.
    CFatalMessageSink m_fatal;
    bool m_bOleStarted = false;
    int m_nExitCode = 1;  // a start-up that never reaches the loop failed
    std::optional<AppContext> m_context;
    std::unique_ptr<CLumoraDoc> m_pDoc;
    std::unique_ptr<CMainFrame> m_pFrame;
};

}  // namespace lumora
