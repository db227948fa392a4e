#pragma once
// The pictures every window of the home screen reads: the wallpapers, one per
// page, and the title bar, drawer, menu and search bar pictures, all from the
// resolution folder. The application owns one set and hands it to its windows
// through the context; the desktop view fills it while it is constructed.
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

    // Appends the wallpaper of the next page; false when it cannot be loaded.
    [[nodiscard]] bool AddWallpaper(const std::wstring& path);
    // Loads SHARED_PICTURES[index] from `path`; false when it cannot be loaded.
    [[nodiscard]] bool LoadPicture(int index, const std::wstring& path);
    // Loads the nine pictures in the order of SHARED_PICTURES, each tested at
    // once. False at the first that cannot be loaded, with its message in
    // `failure`.
    [[nodiscard]] bool Load(const Folders& folders, std::wstring& failure);
    // Whether the wallpapers and the nine pictures are there: a second view
    // over the same set loads nothing again.
    bool IsLoaded() const { return m_bLoaded; }
    // Releases the wallpapers and the nine pictures.
    void Release();

    const std::vector<std::unique_ptr<CPicture>>& Wallpapers() const { return m_wallpapers; }
    const CPicture& TitleBar() const { return m_pictures[0]; }
    const CPicture& ShortcutBack() const { return m_pictures[1]; }
    const CPicture& DragOn() const { return m_pictures[2]; }
    const CPicture& DragOff() const { return m_pictures[3]; }
    const CPicture& AddShortcutOn() const { return m_pictures[4]; }
    const CPicture& AddShortcutOff() const { return m_pictures[5]; }
    const CPicture& DeleteShortcutOn() const { return m_pictures[6]; }
    const CPicture& DeleteShortcutOff() const { return m_pictures[7]; }
    const CPicture& SearchBar() const { return m_pictures[8]; }

private:
    std::vector<std::unique_ptr<CPicture>> m_wallpapers;
    // In the order of SHARED_PICTURES.
    CPicture m_pictures[SHARED_PICTURE_COUNT];
    bool m_bLoaded = false;
};

}  // namespace lumora
