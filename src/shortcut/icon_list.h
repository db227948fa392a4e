#pragma once
// The bookkeeping both icon views share when an icon is added or deleted,
// decided without windows: the picture names an add may take, what a delete
// erases and saves, and which pictures it may remove afterwards. The views
// keep their icons; they hand in what their icons record and use.
#include <string>
#include <vector>

#include "home/config.h"
#include "home/folders.h"

namespace lumora {

// An icon's picture path as the INI file records it: relative to the
// view's picture folder as it was read (a subfolder or ".." kept), which is
// the file name alone for a picture directly in the folder. A path outside
// the folder keeps its file name alone.
std::wstring RecordedPicturePath(const std::wstring& picturePath, const std::wstring& pictureFolder);

// Every picture file the view's icons need: each icon's picture and its
// selected picture ("Sel" before the extension), full paths.
std::vector<std::wstring> PicturesInUse(const std::vector<std::wstring>& iconPictures);

// Every picture an installation's files name, full paths: each IMAGEPATH of
// "IconConfig.ini" in the desktop-picture folder and of "ShotCutConfig.ini"
// in the picture folder, whatever the count says. A picture stays while a
// file names it, so that both views' icons and the layout as saved count.
std::vector<std::wstring> PicturesNamedByFiles(const Folders& folders);
// The same for one file's store and its picture folder.
std::vector<std::wstring> PicturesNamedBy(const IniStore& ini, const std::wstring& pictureFolder);

// The generated pair an add writes in `pictureFolder` for a program named
// `baseName`: "<name>.png" and "<name>Sel.png", name = baseName, else
// "<baseName>-2", "-3" ... the first of which neither file is in `inUse`. An
// unused file of that name is overwritten, as a fresh add always did.
struct PictureNames {
    std::wstring picture;
    std::wstring selected;
};
PictureNames FreePictureNames(const std::wstring& pictureFolder, const std::wstring& baseName,
                              const std::vector<std::wstring>& inUse);

// A delete of icon `index` of a list of `records`.
struct IconDelete {
    bool refused = true;           // no such icon, or a read-only one: nothing changes
    std::vector<IconRecord> save;  // the list without it, in order, as it is to be saved
};
IconDelete PlanDelete(const std::vector<IconRecord>& records, int index);

// The files a delete may remove once its save is known: the removed icon's
// generated pair (PicturesToDelete), less every file the remaining icons
// still use (`inUse`). Nothing when the save failed: the file still names them.
std::vector<std::wstring> PicturesToRemove(bool saved, const std::wstring& removedPicture,
                                           const std::vector<std::wstring>& inUse, const std::wstring& pictureFolder);

}  // namespace lumora
