#include "shortcut/icon_edits_win.h"

#include "shortcut/icon_list.h"
#include "shortcut/icon_picture_win.h"

namespace lumora {

std::vector<std::wstring> PicturesInUse(const ViewIcons& icons, const Folders& folders)
{
    std::vector<std::wstring> pictures = PicturesNamedByFiles(folders);
    for (const auto& page : icons.All()) {
        const std::vector<std::wstring> some = PicturesOf(page.second);
        pictures.insert(pictures.end(), some.begin(), some.end());
    }
    return lumora::PicturesInUse(pictures);
}

bool AddIcon(const IconEdits& edits, int page, const wchar_t* program)
{
    NewShortcut added;
    if (!PrepareShortcut(program, edits.pictureFolder, PicturesInUse(edits.icons, edits.folders), edits.view, added))
        return false;
    std::unique_ptr<IconItem> icon = CreateShortcutIcon(added, program, edits.view);
    if (!icon)
        return false;
    // Only the new index and the count: the rest of the list stays as it is.
    if (!edits.file.Append(page, RecordOf(*icon, edits.pictureFolder), edits.icons.Count(page) + 1)) {
        // Not added after all, and the pictures made for it go with it.
        RemovePictures(
            PicturesToRemove(true, added.imagePath, PicturesInUse(edits.icons, edits.folders), edits.pictureFolder));
        return false;
    }
    edits.icons.Append(page, std::move(icon));
    return true;
}

uint64_t DeleteIcon(const IconEdits& edits)
{
    const IconSlot slot = edits.controller.DeleteTarget();
    if (slot.page < 0)
        return NO_ICON;
    // An emptied list keeps its page.
    const IconDelete plan = PlanDelete(RecordsOf(edits.icons.Page(slot.page), edits.pictureFolder), slot.index);
    // A save that fails leaves the icon where it is, as the file still has it.
    if (plan.refused || !edits.file.Save({{slot.page, plan.save}}))
        return NO_ICON;
    const std::unique_ptr<IconItem> removed = edits.icons.Erase(slot);
    edits.icons.Highlight(edits.controller.Forget(removed->Serial()));
    RemovePictures(PicturesToRemove(true, removed->GetImagePath(), PicturesInUse(edits.icons, edits.folders),
                                    edits.pictureFolder));
    return removed->Serial();
}

bool SaveMovedIcons(const IconEdits& edits, const IconSlot& from, const IconSlot& to)
{
    // Picture paths are written back as they were read, as a delete writes them.
    std::vector<std::pair<int, std::vector<IconRecord>>> pages;
    if (from.page != to.page)
        pages.emplace_back(from.page, RecordsOf(edits.icons.Page(from.page), edits.pictureFolder));
    pages.emplace_back(to.page, RecordsOf(edits.icons.Page(to.page), edits.pictureFolder));
    return edits.file.Save(pages);
}

}  // namespace lumora
