#pragma once
// Names of the picture files of added icons, and which of them a delete may
// remove. Paths are Windows paths; both separators are understood.
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

// The program file's name without its extension: "C:\Tools\notepad.exe" ->
// "notepad". A name without a dot gives an empty name.
std::wstring ProgramBaseName(std::wstring_view programPath);

// True when `path` names a file inside `folder` (a folder path ending in a
// backslash) or one of its subfolders, judged from the text alone: the part
// after the folder must be a relative path without drive, stream or root,
// and without "." or ".." components that could lead out of it.
bool IsInsideFolder(std::wstring_view path, std::wstring_view folder);

// What deleting the last icon that uses picture `imagePath` removes: the
// picture and its generated selected picture (name up to the last dot +
// "Sel.png"). Nothing for a prepared ".bmp" picture, and never a file
// outside `pictureFolder`.
std::vector<std::wstring> PicturesToDelete(std::wstring_view imagePath, std::wstring_view pictureFolder);

}  // namespace lumora
