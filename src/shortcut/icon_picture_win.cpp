/*
 * Makes the pictures for a new shortcut from its program's icon, and converts icons into the
 * records and picture lists that edits work with. PrepareShortcut settles on a picture path and
 * caption, CreateShortcutIcon builds the icon from them, and RecordOf then gives what is saved. A
 * failed picture save or icon load is reported to the user in a message box; a program without an
 * obtainable icon fails silently.
 */
#include "shortcut/icon_picture_win.h"

#include <shellapi.h>

#include "framework/gdi_win.h"
#include "framework/picture_win.h"
#include "framework/system_library_win.h"
#include "home/colours.h"
#include "home/config.h"
#include "home/fatal_win.h"
#include "home/icon_item_win.h"
#include "shortcut/icon_files.h"
#include "shortcut/icon_list.h"

namespace lumora {

namespace {

bool CanRead(const std::wstring& path)
{
    // Opens the file instead of just looking for it, so one that exists but cannot be read counts
    // as absent. Sharing is allowed so that another program reading or writing it does not get in
    // the way.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

bool SaveIconPng(HICON icon, bool selected, HWND view, const std::wstring& path)
{
    HBITMAP bitmap = MakeIconBitmap(icon, selected, view);
    CPicture picture;
    return bitmap && picture.Attach(bitmap) && picture.SavePng(path.c_str());
}

void Refuse(HWND view, const std::wstring& text)
{
    MessageBoxW(view, (text + L" The shortcut was not added.").c_str(), APP_TITLE, MB_OK | MB_ICONWARNING);
}

}  // namespace

HBITMAP MakeIconBitmap(HICON icon, bool selected, HWND view)
{
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return nullptr;
    // The icon's own bitmaps are copies, ours to delete.
    const CGdiObject colourBitmap(info.hbmColor);
    const CGdiObject maskBitmap(info.hbmMask);
    BITMAP colour{};
    // The hotspot of an icon is its centre, so doubling it gives the size: 16 means 32 pixels.
    const int width = 2 * static_cast<int>(info.xHotspot);
    const int height = 2 * static_cast<int>(info.yHotspot);
    // A black-and-white icon has no colour bitmap and is turned down here.
    if (!colourBitmap || !GetObjectW(colourBitmap.Get(), sizeof(colour), &colour) || width <= 0 || height <= 0)
        return nullptr;
    const CClientDC viewDC(view);
    CGdiObject result(CreateBitmap(width, height, colour.bmPlanes, colour.bmBitsPixel, nullptr));
    CMemoryDC mem(result.Get(), viewDC);
    if (mem && result && !mem.HasBitmap()) {
        // A depth the device cannot select (an old 8-bit icon on a true
        // colour screen) would leave the square unpainted.
        result.Reset(CreateCompatibleBitmap(viewDC, width, height));
        (void)mem.Select(result.Get());
    }
    if (!mem.HasBitmap())
        return nullptr;
    const RECT all{0, 0, width, height};
    // The background is painted first because the icon's transparent parts leave it showing; its
    // colour is what sets the selected picture apart from the normal one.
    const CGdiObject fill(CreateSolidBrush(selected ? SELECTED_FILL : KEY_COLOUR));
    FillRect(mem, &all, fill.Get());
    DrawIcon(mem, 0, 0, icon);
    // The memory DC lets go of the bitmap before the caller has it.
    return result.Detach();
}

bool PrepareShortcut(const wchar_t* program, const std::wstring& pictureFolder, const std::vector<std::wstring>& inUse,
                     HWND view, NewShortcut& out)
{
    if (!program)
        return false;
    // Looked up on the first call and kept for later ones; if the function is not found, every add
    // fails here.
    static const auto fileInfo = SystemFunction<decltype(&::SHGetFileInfoW)>(L"shell32.dll", "SHGetFileInfoW");
    SHFILEINFOW sfi{};
    if (!fileInfo || !fileInfo(program, 0xFFFFFFFF, &sfi, sizeof(sfi), SHGFI_ICON | SHGFI_DISPLAYNAME) || !sfi.hIcon)
        return false;

    const std::wstring base = ProgramBaseName(program);
    std::wstring path = pictureFolder + base + L".bmp";
    bool ok = true;
    // A readable "<name>.bmp" is used as it stands: nothing is generated, and taking back the add
    // leaves it alone because PicturesToDelete skips that extension.
    if (!CanRead(path)) {
        // Never over a picture another icon shows: its art would change, and
        // deleting either icon would remove a file the other still names.
        const PictureNames names = FreePictureNames(pictureFolder, base, inUse);
        path = names.picture;
        ok = SaveIconPng(sfi.hIcon, false, view, path);
        // The selected picture is optional: an icon without one shows the normal picture.
        if (ok)
            (void)SaveIconPng(sfi.hIcon, true, view, names.selected);
    }
    // The shell hands over an icon the caller must destroy, so this comes before the failure
    // return; an earlier return added above would leak it.
    DestroyIcon(sfi.hIcon);
    if (!ok) {
        Refuse(view, L"Save " + path + L" failed!");
        return false;
    }
    // The output is filled in only on success; on failure the caller's struct is unchanged.
    out.imagePath = path;
    out.caption = base;
    return true;
}

std::unique_ptr<IconItem> CreateShortcutIcon(const NewShortcut& added, const wchar_t* program, HWND view)
{
    std::unique_ptr<IconItem> icon = IconItem::Create(added.imagePath, added.caption, program, L"", 0);
    if (!icon)
        Refuse(view, L"Load " + added.imagePath + L" failed!");
    return icon;
}

void RemovePictures(const std::vector<std::wstring>& files)
{
    // Results are ignored: a file that cannot be deleted stays behind, and a later add may
    // overwrite it once its name is not in use.
    for (const std::wstring& file : files)
        DeleteFileW(file.c_str());
}

IconRecord RecordOf(const IconItem& icon, const std::wstring& pictureFolder)
{
    return IconRecord{RecordedPicturePath(icon.GetImagePath(), pictureFolder), icon.GetCaption(), icon.GetExePath(),
                      icon.GetParams(), icon.IsReadOnly() != 0};
}

std::vector<IconRecord> RecordsOf(const std::vector<std::unique_ptr<IconItem>>& icons,
                                  const std::wstring& pictureFolder)
{
    std::vector<IconRecord> records;
    records.reserve(icons.size());
    // Records keep the order of the icons, so an index into the page picks the same icon in
    // PlanDelete. The list must hold no null entries, as each one is dereferenced.
    for (const auto& icon : icons)
        records.push_back(RecordOf(*icon, pictureFolder));
    return records;
}

// Gives the normal pictures only; the PicturesInUse that takes a list of paths adds the selected
// ones.
std::vector<std::wstring> PicturesOf(const std::vector<std::unique_ptr<IconItem>>& icons)
{
    std::vector<std::wstring> pictures;
    for (const auto& icon : icons)
        pictures.push_back(icon->GetImagePath());
    return pictures;
}

}  // namespace lumora
