#include "framework/file_bytes.h"

#include <cerrno>
#include <cstdio>

namespace lumora {

FileRead ReadFileBytes(const std::filesystem::path& path, std::string& bytes)
{
    if (path.empty())
        return FileRead::Missing;
#ifdef _WIN32
    FILE* f = _wfopen(path.c_str(), L"rb");
#else
    FILE* f = std::fopen(path.c_str(), "rb");
#endif
    if (!f)
        return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Failed;
    char buffer[16384];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    return failed ? FileRead::Failed : FileRead::Ok;
}

}  // namespace lumora
