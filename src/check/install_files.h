#pragma once
// Files of an installation as the tablet sees them. Installations are put
// together on Linux, but the tablet's file system ignores the case of names:
// "titlebar.JPG" there is "titlebar.jpg" here, so names are looked up the
// tablet's way.
#include <filesystem>
#include <string>
#include <vector>

namespace lumora {

class InstallFiles {
public:
    explicit InstallFiles(std::filesystem::path root) : m_root(std::move(root)) {}

    const std::filesystem::path& Root() const { return m_root; }

    // The file named by `relative` (names between '\' or '/'), found without
    // regard to the case of ASCII letters where the exact name is missing.
    // The path as written when nothing matches.
    std::filesystem::path Find(std::wstring_view relative) const;
    bool Exists(std::wstring_view relative) const;

    // The names of the regular files directly in `folder`; empty when it is missing.
    std::vector<std::wstring> FilesIn(std::wstring_view folder) const;

private:
    std::filesystem::path m_root;
};

// A path from a wide name and back without the C library's locale: POSIX
// paths are kept as UTF-8 bytes, so Chinese names work under any locale.
std::filesystem::path PathFromWide(std::wstring_view name);
std::wstring WideFromPath(const std::filesystem::path& path);

// `relative` with '/' between names, "." dropped and each ".." taking the
// name before it; a ".." with nothing before it stays.
std::wstring NormalPath(std::wstring_view relative);

// Every '\' turned into '/', for file names in findings.
std::wstring SlashPath(std::wstring_view path);
// Names compared as the tablet compares them: ASCII letters without case.
std::wstring FoldName(std::wstring_view name);

}  // namespace lumora
