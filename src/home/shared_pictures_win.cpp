#include "home/shared_pictures_win.h"

#include "home/fatal_win.h"
#include "home/load_order.h"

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

// In the order of SHARED_PICTURES.
CPicture* const kSharedPictures[SHARED_PICTURE_COUNT] = {
    &g_imgTitleBar,        &g_imgShortcutBack,     &g_imgDragOn,
    &g_imgDragOff,         &g_imgAddShortcutOn,    &g_imgAddShortcutOff,
    &g_imgDeleteShortcutOn, &g_imgDeleteShortcutOff, &g_imgSearchBar,
};

}  // namespace

void LoadSharedPictures(const Folders& folders)
{
    for (const LoadStep& step : SharedPictureSteps(folders)) {
        if (!kSharedPictures[step.index]->Load(step.path.c_str())) ShowFatalAndExit(step.failure);
    }
}

void ReleaseSharedPictures()
{
    for (auto& wallpaper : g_wallpapers) wallpaper->Release();
    g_wallpapers.clear();
    for (CPicture* picture : kSharedPictures) picture->Release();
}

}  // namespace lumora
