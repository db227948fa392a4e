#include "home/shared_pictures_win.h"

namespace lumora {

bool SharedPictures::AddWallpaper(const std::wstring& path)
{
    auto wallpaper = std::make_unique<CPicture>();
    if (!wallpaper->Load(path.c_str()))
        return false;
    m_wallpapers.push_back(std::move(wallpaper));
    return true;
}

bool SharedPictures::LoadPicture(int index, const std::wstring& path)
{
    if (index < 0 || index >= SHARED_PICTURE_COUNT)
        return false;
    return m_pictures[index].Load(path.c_str());
}

bool SharedPictures::Load(const Folders& folders, std::wstring& failure)
{
    for (const LoadStep& step : SharedPictureSteps(folders)) {
        if (!LoadPicture(step.index, step.path)) {
            failure = step.failure;
            return false;
        }
    }
    m_bLoaded = !m_wallpapers.empty();
    return true;
}

void SharedPictures::Release()
{
    for (auto& wallpaper : m_wallpapers)
        wallpaper->Release();
    m_wallpapers.clear();
    for (CPicture& picture : m_pictures)
        picture.Release();
    m_bLoaded = false;
}

}  // namespace lumora
