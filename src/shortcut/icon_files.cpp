/*
 * Decides from path text alone, without touching the disk, what a program's pictures are called
 * and which files a delete may take. PicturesToDelete builds the candidate names and passes each
 * through IsInsideFolder, so a path that leads out of the picture folder is dropped.
 */
#include "shortcut/icon_files.h"

#include <cwctype>

namespace lumora {

namespace {

bool IsSeparator(wchar_t c)
{
    return c == L'\\' || c == L'/';
}

bool SameChar(wchar_t a, wchar_t b)
{
    if (IsSeparator(a) && IsSeparator(b))
        return true;
    return std::towlower(static_cast<wint_t>(a)) == std::towlower(static_cast<wint_t>(b));
}

// Windows drops trailing dots and spaces from a name, so "..." or ". ." lead
// where "." and ".." do.
bool IsDotsOnly(std::wstring_view name)
{
    bool dot = false;
    for (wchar_t c : name) {
        if (c == L'.')
            dot = true;
        else if (c != L' ')
            return false;
    }
    return dot;
}

std::wstring_view Trim(std::wstring_view s)
{
    const wchar_t* space = L" \t\r\n\v\f";
    const size_t first = s.find_first_not_of(space);
    if (first == std::wstring_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

}  // namespace

// Cuts at the last dot only, so "setup.v2.exe" gives "setup.v2".
std::wstring ProgramBaseName(std::wstring_view programPath)
{
    const size_t slash = programPath.rfind(L'\\');
    std::wstring_view name = slash == std::wstring_view::npos ? programPath : programPath.substr(slash + 1);
    const size_t dot = name.rfind(L'.');
    return dot == std::wstring_view::npos ? std::wstring() : std::wstring(name.substr(0, dot));
}

bool IsInsideFolder(std::wstring_view path, std::wstring_view folder)
{
    // The folder must end in a separator, or "C:\Pic" would also match "C:\Pictures\a.png". The
    // length test leaves at least one character after the folder, which front() and back() below
    // rely on.
    if (folder.empty() || !IsSeparator(folder.back()) || path.size() <= folder.size())
        return false;
    for (size_t i = 0; i < folder.size(); ++i) {
        if (!SameChar(path[i], folder[i]))
            return false;
    }
    const std::wstring_view rest = path.substr(folder.size());
    // A trailing separator would name a folder rather than a file, and a colon could bring in a
    // drive or a stream.
    if (IsSeparator(rest.front()) || IsSeparator(rest.back()) || rest.find(L':') != std::wstring_view::npos)
        return false;
    size_t start = 0;
    // Checks one component per pass; the last one ends at rest.size(), so start then passes the
    // size and the loop stops.
    while (start <= rest.size()) {
        size_t end = start;
        while (end < rest.size() && !IsSeparator(rest[end]))
            ++end;
        if (IsDotsOnly(rest.substr(start, end - start)))
            return false;
        start = end + 1;
    }
    return true;
}

std::vector<std::wstring> PicturesToDelete(std::wstring_view imagePath, std::wstring_view pictureFolder)
{
    std::vector<std::wstring> files;
    const size_t dot = imagePath.rfind(L'.');
    if (dot != std::wstring_view::npos) {
        // Looks at no more than three characters after the last dot, with blanks trimmed and case
        // ignored, so "A.BMP" counts as a prepared picture and gives an empty list.
        const std::wstring_view ext = Trim(imagePath.substr(dot + 1, 3));
        if (ext.size() == 3 && SameChar(ext[0], L'b') && SameChar(ext[1], L'm') && SameChar(ext[2], L'p'))
            return files;
    }
    std::vector<std::wstring> candidates{std::wstring(imagePath)};
    if (dot != std::wstring_view::npos)
        candidates.push_back(std::wstring(imagePath.substr(0, dot)) + L"Sel.png");
    // Each candidate is tested by itself: "a.png" yields "a.png" and "aSel.png", and either can be
    // dropped without the other.
    for (std::wstring& f : candidates) {
        if (IsInsideFolder(f, pictureFolder))
            files.push_back(std::move(f));
    }
    return files;
}

}  // namespace lumora
