#include "home/shared_pictures_win.h"

#include "home/fatal_win.h"

namespace lumora {

std::vector<std::unique_ptr<CPicture>> g_wallpapers;
CPicture g_imgTitleBar;
CPicture g_imgShortcutBack;
CPicture g_imgDragOn;
CPicture g_imgDragOff;
CPicture g_imgAddShortcutOn;
CPicture g_imgAddShortcutOff;
CPicture g_imgDeleteShortcutOn;
CPicture g_imgDeleteShortcutOff;
CPicture g_imgSearchBar;

namespace {

struct SharedPicture {
    CPicture& picture;
    const wchar_t* file;
    const wchar_t* failure;
};

// Load order decides which message a broken installation shows.
const SharedPicture kSharedPictures[] = {
    {g_imgTitleBar, L"titlebar.JPG", L"Load titlebar picture failed!"},
    {g_imgShortcutBack, L"shotcutback.JPG", L"Load shotcut background failed!"},
    {g_imgDragOn, L"DragOn.png", L"Load drag on picture failed!"},
    {g_imgDragOff, L"DragOff.png", L"Load drag on picture failed!"},
    {g_imgAddShortcutOn, L"AddShortcutOn.PNG", L"Load add shotcut picture failed!"},
    {g_imgAddShortcutOff, L"AddShortcutOff.PNG", L"Load add shotcut picture failed!"},
    {g_imgDeleteShortcutOn, L"DeleteShortcutOn.PNG", L"Load delete shotcut picture failed!"},
    {g_imgDeleteShortcutOff, L"DeleteShortcutOff.PNG", L"Load delete shotcut picture failed!"},
    {g_imgSearchBar, L"googlesearch.PNG", L"Load google search bar failed!"},
};

}  // namespace

void LoadSharedPictures(const std::wstring& resolutionFolder)
{
    for (const SharedPicture& shared : kSharedPictures) {
        const std::wstring path = resolutionFolder + shared.file;
        if (!shared.picture.Load(path.c_str())) ShowFatalAndExit(shared.failure);
    }
}

void ReleaseSharedPictures()
{
    for (auto& wallpaper : g_wallpapers) wallpaper->Release();
    g_wallpapers.clear();
    for (const SharedPicture& shared : kSharedPictures) shared.picture.Release();
}

}  // namespace lumora
