/*
 * Looks up files under an installation root while ignoring ASCII case, and provides the path
 * spellings the lookup and its callers compare. Paths are split into names at either slash, then
 * resolved one directory level at a time. Lookups report failure through error codes or an empty
 * result, so a missing folder raises no filesystem exception here.
 */
#include "check/install_files.h"

#include <system_error>

#include "framework/codepage.h"

namespace lumora {

namespace fs = std::filesystem;

std::wstring SlashPath(std::wstring_view path)
{
    std::wstring out(path);
    for (wchar_t& c : out)
        if (c == L'\\')
            c = L'/';
    return out;
}

namespace {

// The names between '\\' or '/', without empty ones and ".".
std::vector<std::wstring> SplitNames(std::wstring_view relative)
{
    std::vector<std::wstring> names;
    const std::wstring slashed = SlashPath(relative);
    std::wstring_view rest = slashed;
    while (!rest.empty()) {
        const size_t slash = rest.find(L'/');
        std::wstring name(rest.substr(0, slash));
        // Without another slash the rest is consumed whole, which ends the loop; otherwise the
        // slash goes too.
        rest.remove_prefix(slash == std::wstring_view::npos ? rest.size() : slash + 1);
        if (!name.empty() && name != L".")
            names.push_back(std::move(name));
    }
    return names;
}

}  // namespace

fs::path PathFromWide(std::wstring_view name)
{
#ifdef _WIN32
    return fs::path(std::wstring(name));
#else
    return fs::path(ToUtf8(name));
#endif
}

std::wstring WideFromPath(const fs::path& path)
{
#ifdef _WIN32
    return path.wstring();
#else
    return FromUtf8(path.string());
#endif
}

std::wstring NormalPath(std::wstring_view relative)
{
    std::vector<std::wstring> names;
    const bool rooted = !relative.empty() && (relative.front() == L'/' || relative.front() == L'\\');
    for (const std::wstring& name : SplitNames(relative)) {
        // "a/./b/../c" gives "a/c", while "../../x" keeps both "..", since a kept ".." is not a
        // name that another one can cancel.
        if (name == L".." && !names.empty() && names.back() != L"..")
            names.pop_back();
        else
            names.push_back(name);
    }
    std::wstring out = rooted ? L"/" : L"";
    for (size_t k = 0; k < names.size(); ++k)
        out += (k ? L"/" : L"") + names[k];
    return out;
}

std::wstring FoldName(std::wstring_view name)
{
    std::wstring out(name);
    for (wchar_t& c : out)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    return out;
}

fs::path InstallFiles::Find(std::wstring_view relative) const
{
    fs::path path = m_root;
    for (const std::wstring& name : SplitNames(relative)) {
        fs::path next = path / PathFromWide(name);
        std::error_code ec;
        // The exact name wins over one that differs in case. ".." is appended as it stands,
        // because a directory listing has no entry for it.
        if (name != L".." && !fs::exists(next, ec)) {
            const std::wstring folded = FoldName(name);
            // The first listed entry with the same folded name is taken. If none matches, or the
            // folder cannot be listed, the written name stays and the walk goes on.
            for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
                if (FoldName(WideFromPath(it->path().filename())) == folded) {
                    next = it->path();
                    break;
                }
            }
        }
        path = std::move(next);
    }
    return path;
}

bool InstallFiles::Exists(std::wstring_view relative) const
{
    std::error_code ec;
    return fs::exists(Find(relative), ec);
}

std::vector<std::wstring> InstallFiles::FilesIn(std::wstring_view folder) const
{
    std::vector<std::wstring> out;
    std::error_code ec;
    for (fs::directory_iterator it(Find(folder), ec), end; !ec && it != end; it.increment(ec)) {
        // A separate error code keeps one entry whose type cannot be read from ending the listing.
        std::error_code typeError;
        if (it->is_regular_file(typeError))
            out.push_back(WideFromPath(it->path().filename()));
    }
    return out;
}

}  // namespace lumora
