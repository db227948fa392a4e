#pragma once
// Pictures of added icons: a program's own icon rendered on solid squares and
// stored as a PNG pair, unless a prepared bitmap is installed for it; and the
// removal of generated pictures when their last icon goes.
#include <windows.h>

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
// such a file can be read, else name + ".png" and name + "Sel.png" made from
// the icon. False when there is nothing to add: the shell has no icon (no
// message), or the picture cannot be saved or loaded (a message box owned by
// `view` says so; the caller changes nothing).
[[nodiscard]] bool PrepareShortcut(const wchar_t* program, const std::wstring& pictureFolder, HWND view,
                                   NewShortcut& out);

// Deletes the generated picture pair of a removed icon whose picture no other
// icon uses: prepared ".bmp" pictures and files outside `pictureFolder` are
// never touched. Failures are ignored.
void DeleteUnusedPictures(const std::wstring& imagePath, const std::wstring& pictureFolder);

// What the INI files record of an icon, and of a list of icons in order.
IconRecord RecordOf(const IconItem& icon);
std::vector<IconRecord> RecordsOf(const std::vector<IconItem*>& icons);

}  // namespace lumora
