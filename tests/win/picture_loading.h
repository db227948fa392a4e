#pragma once
// The application's shared pictures for tests that make windows without a
// desktop view, loaded as the desktop's start-up loads them.
#include <string>

#include "desktop/desktop_pictures_win.h"
#include "home/config.h"
#include "home/folders.h"
#include "home/shared_pictures_win.h"

namespace lumora::test {

// Every picture of the installation, the desktop icons' dropped; the first
// failure's message, empty when there is none.
inline std::wstring LoadEveryPicture(const Folders& folders, SharedPictures& shared)
{
    const DesktopConfig desktop = ReadDesktopConfig(folders.program + ICON_CONFIG_INI);
    const IconPages icons = CreateDesktopIcons(desktop, folders);
    CDesktopPictures loading(desktop, folders, icons, shared);
    (void)loading.AdoptLoaded({}, true);
    return loading.Failure();
}

}  // namespace lumora::test
