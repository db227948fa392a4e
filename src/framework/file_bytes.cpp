/*
 * Reads a file in binary chunks, adding to what the caller's string already holds, and uses errno
 * to tell an absent file from one that would not open.
 */
#include "framework/file_bytes.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace lumora {

FileRead ReadFileBytes(const std::filesystem::path& path, std::string& bytes, size_t limit)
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
    while (limit > 0 && (n = std::fread(buffer, 1, std::min(sizeof buffer, limit), f)) > 0) {
        bytes.append(buffer, n);
        limit -= n;
    }
    // A short read looks the same at the end of the file and on an error; only the stream can
    // tell, before it is closed.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    return failed ? FileRead::Failed : FileRead::Ok;
}

}  // namespace lumora
