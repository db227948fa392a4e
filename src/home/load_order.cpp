/*
 * Plans what is to be loaded without loading anything. Each builder returns LoadStep entries in
 * the order they should run, and every entry carries its full path and its own failure text, so
 * whoever runs the steps needs no further lookup. Desktop and dock icons share AddIcons; the
 * shared pictures come from a fixed table.
 */
#include "home/load_order.h"

namespace lumora {

// SharedPictureSteps hands on a row's position as the step's index, so moving a row renumbers the
// steps. The last field names another picture of the table, or holds SHARED_PICTURE_COUNT, which
// is no valid index, for none.
const SharedPictureFile SHARED_PICTURES[SHARED_PICTURE_COUNT] = {
    {PICTURE_TITLE_BAR, L"titlebar.JPG", L"Load titlebar picture failed!", NeededBy::FirstPaint, SHARED_PICTURE_COUNT},
    {PICTURE_SHORTCUT_BACK, L"shotcutback.JPG", L"Load shotcut background failed!", NeededBy::Drawer,
     SHARED_PICTURE_COUNT},
    {PICTURE_DRAG_ON, L"DragOn.png", L"Load drag on picture failed!", NeededBy::FirstPaint, SHARED_PICTURE_COUNT},
    {PICTURE_DRAG_OFF, L"DragOff.png", L"Load drag on picture failed!", NeededBy::Drawer, PICTURE_DRAG_ON},
    {PICTURE_ADD_SHORTCUT_ON, L"AddShortcutOn.PNG", L"Load add shotcut picture failed!", NeededBy::Menus,
     SHARED_PICTURE_COUNT},
    {PICTURE_ADD_SHORTCUT_OFF, L"AddShortcutOff.PNG", L"Load add shotcut picture failed!", NeededBy::Menus,
     PICTURE_ADD_SHORTCUT_ON},
    {PICTURE_DELETE_SHORTCUT_ON, L"DeleteShortcutOn.PNG", L"Load delete shotcut picture failed!", NeededBy::Menus,
     SHARED_PICTURE_COUNT},
    {PICTURE_DELETE_SHORTCUT_OFF, L"DeleteShortcutOff.PNG", L"Load delete shotcut picture failed!", NeededBy::Menus,
     PICTURE_DELETE_SHORTCUT_ON},
    {PICTURE_SEARCH_BAR, L"googlesearch.PNG", L"Load google search bar failed!", NeededBy::FirstPaint,
     SHARED_PICTURE_COUNT},
};

namespace {

void AddIcons(std::vector<LoadStep>& steps, LoadItem item, int page, const std::vector<IconRecord>& icons,
              const std::wstring& folder)
{
    for (size_t i = 0; i < icons.size(); ++i) {
        // Joined without a separator, so the folder text has to end with one.
        const std::wstring path = folder + icons[i].imagePath;
        steps.push_back(LoadStep{item, page, static_cast<int>(i), path, IconLoadFailure(path)});
    }
}

}  // namespace

// An empty result means the configuration can be used; a page count of 0 or -1 gives the message,
// 1 does not.
std::wstring DesktopConfigFailure(const DesktopConfig& desktop)
{
    // A negative count is as broken as none: there would be no first wallpaper.
    return desktop.pageCount <= 0 ? L"System background config error!" : L"";
}

std::vector<LoadStep> DesktopLoadSteps(const DesktopConfig& desktop, const Folders& folders)
{
    std::vector<LoadStep> steps;
    // Wallpapers drive the loop, not pageCount, and each is followed by its page's icons. Two
    // pages with 2 and 1 icons give wallpaper 0, icons 0 and 1, wallpaper 1, icon 0. Icons of a
    // page without a wallpaper get no step.
    for (size_t p = 0; p < desktop.wallpapers.size(); ++p) {
        const int page = static_cast<int>(p);
        steps.push_back(LoadStep{LoadItem::Wallpaper, page, -1, folders.resolution + desktop.wallpapers[p],
                                 L"Load background picture failed,please check the background config!"});
        if (p < desktop.pages.size())
            AddIcons(steps, LoadItem::DesktopIcon, page, desktop.pages[p], folders.desktopPic);
    }
    return steps;
}

std::vector<LoadStep> SharedPictureSteps(const Folders& folders)
{
    std::vector<LoadStep> steps;
    // All rows are listed whatever their NeededBy says; page -1 marks a picture that belongs to no
    // page.
    for (int i = 0; i < SHARED_PICTURE_COUNT; ++i)
        steps.push_back(LoadStep{LoadItem::SharedPicture, -1, i, folders.resolution + SHARED_PICTURES[i].file,
                                 SHARED_PICTURES[i].failure});
    return steps;
}

std::vector<LoadStep> DockLoadSteps(const std::vector<IconRecord>& dock, const Folders& folders)
{
    std::vector<LoadStep> steps;
    // The dock has no pages, hence -1; the index is the record's position in `dock`.
    AddIcons(steps, LoadItem::DockIcon, -1, dock, folders.pic);
    return steps;
}

std::wstring IconLoadFailure(const std::wstring& path)
{
    return L"Load " + path + L" failed!";
}

}  // namespace lumora
