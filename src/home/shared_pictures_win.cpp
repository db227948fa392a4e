/*
 * Keeps the shared set of pictures, taking each one over by move.
 */
#include "home/shared_pictures_win.h"

namespace lumora {

void SharedPictures::AddWallpaper(CPicture&& picture)
{
    m_wallpapers.push_back(std::make_unique<CPicture>(std::move(picture)));
}

void SharedPictures::SetWallpaper(size_t page, CPicture&& picture)
{
    // Moves into the existing object, so a pointer to this page's picture stays good; a page not
    // yet added is ignored.
    if (page < m_wallpapers.size())
        *m_wallpapers[page] = std::move(picture);
}

void SharedPictures::SetPicture(int index, CPicture&& picture)
{
    if (index >= 0 && index < SHARED_PICTURE_COUNT)
        m_pictures[index] = std::move(picture);
}

SIZE SharedPictures::FirstWallpaperSize() const
{
    // A size set beforehand wins, since the first wallpaper may still be an empty placeholder.
    if (m_firstWallpaperSize.cx > 0 || m_wallpapers.empty())
        return m_firstWallpaperSize;
    return SIZE{m_wallpapers.front()->Width(), m_wallpapers.front()->Height()};
}

void SharedPictures::Release()
{
    // Cleared too, or the old size would outlive its wallpaper.
    m_firstWallpaperSize = SIZE{};
    for (auto& wallpaper : m_wallpapers)
        wallpaper->Release();
    m_wallpapers.clear();
    for (CPicture& picture : m_pictures)
        picture.Release();
}

}  // namespace lumora
