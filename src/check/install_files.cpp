#include "check/install_files.h"

#include <system_error>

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
    const std::wstring slashed = SlashPath(relative);
    std::wstring_view rest = slashed;
    while (!rest.empty()) {
        const size_t slash = rest.find(L'/');
        const std::wstring name(rest.substr(0, slash));
        rest.remove_prefix(slash == std::wstring_view::npos ? rest.size() : slash + 1);
        if (name.empty() || name == L".")
            continue;
        fs::path next = path / fs::path(name);
        std::error_code ec;
        if (name != L".." && !fs::exists(next, ec)) {
            const std::wstring folded = FoldName(name);
            for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
                if (FoldName(it->path().filename().wstring()) == folded) {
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
        std::error_code typeError;
        if (it->is_regular_file(typeError))
            out.push_back(it->path().filename().wstring());
    }
    return out;
}

}  // namespace lumora
