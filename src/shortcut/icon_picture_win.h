#pragma once
// Pictures of added icons: a program's own icon rendered on solid squares and
// stored as a PNG pair, unless a prepared bitmap is installed for it; and the
// removal of generated pictures when their last icon goes.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace lumora {

struct IconRecord;
class IconItem;

// The messages of the two views that add and delete icons.
constexpr UINT WM_ADD_SHORTCUT = WM_USER + 101;
constexpr UINT WM_DELETE_SHORTCUT = WM_USER + 102;

// The icon drawn at its own size on a square of SELECTED_FILL (selected) or
// KEY_COLOUR, compatible with `view`'s device context. The caller owns the
// bitmap; nullptr when the icon gives no information.
HBITMAP MakeIconBitmap(HICON icon, bool selected, HWND view);

// What an add appends: the picture it found or made, and the caption.
struct NewShortcut {
    std::wstring imagePath;
    std::wstring caption;
};

// For the program `program`: its icon from the shell, the caption (its name
// without extension), and the picture in `pictureFolder`: name + ".bmp" when
// such a file can be read, else a ".png" and "Sel.png" pair made from the
// icon under the first name no file of `inUse` holds (FreePictureNames).
// False when there is nothing to add: the shell has no icon (no message), or
// the picture cannot be saved (a message box owned by `view` says so; the
// caller changes nothing).
[[nodiscard]] bool PrepareShortcut(const wchar_t* program, const std::wstring& pictureFolder,
                                   const std::vector<std::wstring>& inUse, HWND view, NewShortcut& out);
// The icon of a prepared add; nothing, after a message box owned by `view`,
// when its picture cannot be loaded.
std::unique_ptr<IconItem> CreateShortcutIcon(const NewShortcut& added, const wchar_t* program, HWND view);

// Deletes the files; failures are ignored.
void RemovePictures(const std::vector<std::wstring>& files);

// What the INI files record of an icon whose pictures lie in `pictureFolder`,
// and of a list of icons in order.
IconRecord RecordOf(const IconItem& icon, const std::wstring& pictureFolder);
std::vector<IconRecord> RecordsOf(const std::vector<std::unique_ptr<IconItem>>& icons,
                                  const std::wstring& pictureFolder);
// The picture of each icon, full paths.
std::vector<std::wstring> PicturesOf(const std::vector<std::unique_ptr<IconItem>>& icons);

}  // namespace lumora
