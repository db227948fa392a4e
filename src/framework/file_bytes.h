#pragma once
// Whole files as bytes, telling a missing file from one that cannot be read.
#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>

namespace lumora {

enum class FileRead { Ok, Missing, Failed };

// Appends the file's bytes to `bytes`, at most `limit` of them from its start.
// Missing: no such file (or an empty path); Failed: it is there but could not
// be read, and `bytes` may hold part of it.
FileRead ReadFileBytes(const std::filesystem::path& path, std::string& bytes,
                       size_t limit = std::numeric_limits<size_t>::max());

}  // namespace lumora
