#pragma once
// The pictures every window of the home screen reads: the wallpapers, one per
// page, and the title bar, drawer, menu and search bar pictures, all from the
// resolution folder. The desktop view loads them while it is constructed (a
// missing one ends the process) and releases them when it is destroyed.
#include <memory>
#include <string>
#include <vector>

#include "framework/picture_win.h"

namespace lumora {

struct Folders;

extern std::vector<std::unique_ptr<CPicture>> g_wallpapers;
extern CPicture g_imgTitleBar;
extern CPicture g_imgShortcutBack;
extern CPicture g_imgDragOn;
extern CPicture g_imgDragOff;
extern CPicture g_imgAddShortcutOn;
extern CPicture g_imgAddShortcutOff;
extern CPicture g_imgDeleteShortcutOn;
extern CPicture g_imgDeleteShortcutOff;
extern CPicture g_imgSearchBar;

// Loads the nine pictures after the wallpapers in the order of
// SHARED_PICTURES, each tested at once; the first that cannot be loaded ends
// the process with its message.
void LoadSharedPictures(const Folders& folders);
// Releases the wallpapers and the nine pictures.
void ReleaseSharedPictures();

}  // namespace lumora
