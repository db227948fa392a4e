#pragma once
// The pictures every window of the home screen reads: the wallpapers, one per
// page, and the title bar, drawer, menu and search bar pictures, all from the
// resolution folder. The application owns one set and hands it to its windows
// through the context; the desktop's start-up loading fills it.
#include <memory>
#include <string>
#include <vector>

#include "framework/picture_win.h"
#include "home/load_order.h"

namespace lumora {

class SharedPictures {
public:
    SharedPictures() = default;
    SharedPictures(const SharedPictures&) = delete;
    SharedPictures& operator=(const SharedPictures&) = delete;

    // Start-up fills the set in stages, from pictures loaded elsewhere: the
    // wallpaper of the next page (empty until SetWallpaper), a page's own
    // wallpaper, and SHARED_PICTURES[index].
    void AddWallpaper(CPicture&& picture);
    void SetWallpaper(size_t page, CPicture&& picture);
    void SetPicture(int index, CPicture&& picture);
    // Whether a loading has filled the set or is filling it: a second one
    // over the same set loads none of it again.
    bool IsLoaded() const { return !m_wallpapers.empty(); }
    // Releases the wallpapers and the nine pictures.
    void Release();

    const std::vector<std::unique_ptr<CPicture>>& Wallpapers() const { return m_wallpapers; }
    // The first wallpaper's width and height, the size of the screen; known
    // from its file's header before the picture itself is decoded, when start-up
    // sets it. 0 x 0 without wallpapers.
    void SetFirstWallpaperSize(SIZE size) { m_firstWallpaperSize = size; }
    SIZE FirstWallpaperSize() const;
    const CPicture& TitleBar() const { return m_pictures[PICTURE_TITLE_BAR]; }
    const CPicture& ShortcutBack() const { return m_pictures[PICTURE_SHORTCUT_BACK]; }
    const CPicture& DragOn() const { return m_pictures[PICTURE_DRAG_ON]; }
    const CPicture& DragOff() const { return m_pictures[PICTURE_DRAG_OFF]; }
    const CPicture& AddShortcutOn() const { return m_pictures[PICTURE_ADD_SHORTCUT_ON]; }
    const CPicture& AddShortcutOff() const { return m_pictures[PICTURE_ADD_SHORTCUT_OFF]; }
    const CPicture& DeleteShortcutOn() const { return m_pictures[PICTURE_DELETE_SHORTCUT_ON]; }
    const CPicture& DeleteShortcutOff() const { return m_pictures[PICTURE_DELETE_SHORTCUT_OFF]; }
    const CPicture& SearchBar() const { return m_pictures[PICTURE_SEARCH_BAR]; }

private:
    std::vector<std::unique_ptr<CPicture>> m_wallpapers;
    SIZE m_firstWallpaperSize{};
    // In the order of SHARED_PICTURES.
    CPicture m_pictures[SHARED_PICTURE_COUNT];
};

}  // namespace lumora
