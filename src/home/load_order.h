#pragma once
// What start-up loads from an installation, in the order it loads it, and the
// message that ends start-up when a load fails. Start-up walks these steps
// and loads; an installation checker walks the same steps and tests, so that
// both name the same first fault.
#include <string>
#include <vector>

#include "home/config.h"
#include "home/folders.h"

namespace lumora {

enum class LoadItem {
    Wallpaper,      // `page`
    DesktopIcon,    // icon `index` of `page`
    SharedPicture,  // SHARED_PICTURES[index], index a SharedPictureId
    DockIcon,       // icon `index` of the bar
};

struct LoadStep {
    LoadItem item = LoadItem::Wallpaper;
    int page = -1;
    int index = -1;
    std::wstring path;     // the file to load
    std::wstring failure;  // the message that ends start-up when it cannot be loaded
};

// What first needs a shared picture at start-up: the home page's first paint
// (the pages leave room for the drawer's handle, so its width too), the
// drawer made just after it, or the add/delete menus made later.
enum class NeededBy { FirstPaint, Drawer, Menus };

// The pictures of the resolution folder that every window shares, in load
// order; SHARED_PICTURES[id] is the picture `id`.
enum SharedPictureId : int {
    PICTURE_TITLE_BAR,
    PICTURE_SHORTCUT_BACK,
    PICTURE_DRAG_ON,
    PICTURE_DRAG_OFF,
    PICTURE_ADD_SHORTCUT_ON,
    PICTURE_ADD_SHORTCUT_OFF,
    PICTURE_DELETE_SHORTCUT_ON,
    PICTURE_DELETE_SHORTCUT_OFF,
    PICTURE_SEARCH_BAR,
    SHARED_PICTURE_COUNT
};
struct SharedPictureFile {
    SharedPictureId id;
    const wchar_t* file;
    const wchar_t* failure;
    NeededBy neededBy;
    // The pressed picture whose place this resting one takes, and so whose
    // size it should have; SHARED_PICTURE_COUNT when none.
    SharedPictureId pressed;
};
extern const SharedPictureFile SHARED_PICTURES[SHARED_PICTURE_COUNT];

// Why `desktop` cannot start before anything is loaded: "System background
// config error!" when it has no page, else empty.
std::wstring DesktopConfigFailure(const DesktopConfig& desktop);

// Page by page the wallpaper, then the page's icons.
std::vector<LoadStep> DesktopLoadSteps(const DesktopConfig& desktop, const Folders& folders);
// The nine shared pictures, after the desktop.
std::vector<LoadStep> SharedPictureSteps(const Folders& folders);
// The bar's icons, once the desktop window exists.
std::vector<LoadStep> DockLoadSteps(const std::vector<IconRecord>& dock, const Folders& folders);

// The message that ends start-up when icon picture `path` cannot be loaded.
std::wstring IconLoadFailure(const std::wstring& path);

}  // namespace lumora
