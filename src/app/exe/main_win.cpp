// Lumora.exe: the home screen.
#include <windows.h>

#include "app/lumora_app_win.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    lumora::CLumoraApp app;
    if (app.InitInstance())
        app.Run();
    // A failed start-up also ends here, and then returns exit code 1.
    return app.ExitInstance();
}
