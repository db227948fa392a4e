/*
 * Turns picture paths into what the INI files record and back, and decides which picture files an
 * add may write and a delete may remove. The in-use lists join what the icons show with what both
 * INI files name; FreePictureNames avoids those names and PicturesToRemove spares them. The
 * functions keep no state, so the caller has to gather the in-use list at the right moment.
 */
#include "shortcut/icon_list.h"

#include <algorithm>
#include <cwctype>

#include "framework/ini_store.h"
#include "home/icon_rules.h"
#include "shortcut/icon_files.h"

namespace lumora {

namespace {

// Compares with SameImagePath, the same test RecordedPicturePath uses for the folder, rather than
// by plain string equality.
bool Contains(const std::vector<std::wstring>& files, const std::wstring& file)
{
    return std::any_of(files.begin(), files.end(), [&](const std::wstring& f) { return SameImagePath(f, file); });
}

}  // namespace

std::wstring RecordedPicturePath(const std::wstring& picturePath, const std::wstring& pictureFolder)
{
    // With folder "C:\Pic\", "C:\Pic\sub\a.png" is recorded as "sub\a.png", while "D:\x\a.png"
    // falls through to "a.png". PicturesNamedBy puts the folder back in front, so both must be
    // given the same folder.
    const bool inFolder = picturePath.size() > pictureFolder.size() &&
                          SameImagePath(picturePath.substr(0, pictureFolder.size()), pictureFolder);
    if (inFolder)
        return picturePath.substr(pictureFolder.size());
    const size_t slash = picturePath.rfind(L'\\');
    return slash == std::wstring::npos ? picturePath : picturePath.substr(slash + 1);
}

std::vector<std::wstring> PicturesInUse(const std::vector<std::wstring>& iconPictures)
{
    std::vector<std::wstring> files;
    for (const std::wstring& picture : iconPictures) {
        files.push_back(picture);
        files.push_back(SelectedImagePath(picture));
    }
    return files;
}

std::vector<std::wstring> PicturesNamedBy(const IniStore& ini, const std::wstring& pictureFolder)
{
    static const std::wstring kImageKey = L"_icon_imagepath_";
    std::vector<std::wstring> pictures;
    for (const IniStore::SectionLines& section : ini.Outline()) {
        for (const IniStore::KeyLine& key : section.keys) {
            std::wstring folded = key.name;
            for (wchar_t& c : folded)
                c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
            // The key is matched in lower case and anywhere in the name, so whatever stands before
            // or after this part, such as an index, makes no difference.
            if (folded.find(kImageKey) == std::wstring::npos)
                continue;
            const std::wstring value = ini.GetString(section.name, key.name);
            if (!value.empty())
                pictures.push_back(pictureFolder + value);
        }
    }
    return pictures;
}

std::vector<std::wstring> PicturesNamedByFiles(const Folders& folders)
{
    std::vector<std::wstring> pictures = PicturesNamedBy(IniStore(FolderFile(folders.program, L"IconConfig.ini")),
                                                         folders.desktopPic);
    const std::vector<std::wstring> dock = PicturesNamedBy(IniStore(FolderFile(folders.program, L"ShotCutConfig.ini")),
                                                           folders.pic);
    pictures.insert(pictures.end(), dock.begin(), dock.end());
    return pictures;
}

PictureNames FreePictureNames(const std::wstring& pictureFolder, const std::wstring& baseName,
                              const std::vector<std::wstring>& inUse)
{
    for (size_t n = 1;; ++n) {
        // The first try has no number: if "notepad.png" or "notepadSel.png" is taken, the next
        // pair is "notepad-2.png" and "notepad-2Sel.png". Both names must be free, because the add
        // writes both files.
        const std::wstring stem = pictureFolder + baseName + (n == 1 ? L"" : L"-" + std::to_wstring(n));
        PictureNames names{stem + L".png", stem + L"Sel.png"};
        if (!Contains(inUse, names.picture) && !Contains(inUse, names.selected))
            return names;
    }
}

IconDelete PlanDelete(const std::vector<IconRecord>& records, int index)
{
    IconDelete plan;
    // The negative test comes first, since the cast would turn -1 into a huge index. A refused
    // plan has an empty save list, which must not be written, as it would clear the page.
    if (index < 0 || static_cast<size_t>(index) >= records.size() || records[static_cast<size_t>(index)].readOnly)
        return plan;
    plan.refused = false;
    plan.save = records;
    plan.save.erase(plan.save.begin() + index);
    return plan;
}

std::vector<std::wstring> PicturesToRemove(bool saved, const std::wstring& removedPicture,
                                           const std::vector<std::wstring>& inUse, const std::wstring& pictureFolder)
{
    std::vector<std::wstring> files;
    if (!saved)
        return files;
    // The in-use list has to be taken after the icon has left the list and the save has landed;
    // before that the icon's own picture would still count as used and nothing would be removed.
    for (std::wstring& file : PicturesToDelete(removedPicture, pictureFolder)) {
        if (!Contains(inUse, file))
            files.push_back(std::move(file));
    }
    return files;
}

}  // namespace lumora
