#pragma once
// Adding, deleting and moving icons, the same for the desktop and the bar:
// each edit takes effect only once its save landed, so the screen shows what
// the file says, and a picture goes only once nothing names it any more.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "home/config.h"
#include "home/folders.h"
#include "home/icon_item_win.h"
#include "home/icon_lists.h"
#include "home/icon_view_controller.h"

namespace lumora {

using ViewIcons = IconLists<IconItem>;

// What an edit works on: a view's icons, its controller, the file they are
// recorded in and the folder their pictures are made in.
struct IconEdits {
    ViewIcons& icons;
    IconViewController& controller;
    IIconFile& file;
    const std::wstring& pictureFolder;
    const Folders& folders;
    HWND view;  // owns the message boxes
};

// Every picture file the view's icons show, selected pictures included, and
// every picture either INI file names.
std::vector<std::wstring> PicturesInUse(const ViewIcons& icons, const Folders& folders);

// The program `program` as a new icon at the end of page `page`, its
// pictures made first; true when it was added. A refused save takes the
// fresh pictures away again.
bool AddIcon(const IconEdits& edits, int page, const wchar_t* program);

// The menu's target taken out; its serial, or NO_ICON when there was none,
// it is read-only, or the save failed (then it stays). The selection goes
// with it, and its pictures once no icon or file names them.
uint64_t DeleteIcon(const IconEdits& edits);

// Records the lists of the pages a drop from `from` to `to` changed.
[[nodiscard]] bool SaveMovedIcons(const IconEdits& edits, const IconSlot& from, const IconSlot& to);

}  // namespace lumora
