#pragma once
// INI files with the semantics of the platform's private-profile functions,
// read once into memory and saved atomically.
//
// - Section and key names match without regard to case; the first match wins.
// - GetString: empty default, a value is cut after 259 characters, surrounding
//   quotes are stripped. GetInt: leading decimal digits, 0 without digits.
// - Files are read as GBK ("ANSI"), UTF-8 with BOM or UTF-16LE with BOM, and
//   saved in the encoding they were read in; a new file is GBK. A file whose
//   text GBK cannot represent is saved as UTF-16LE with BOM instead, so that
//   nothing turns into '?'.
// - Save writes a temporary file in the same folder, flushes it and replaces
//   the old file: a crash at any moment leaves either the old or the new file.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

class IniStore {
public:
    enum class Encoding { Gbk, Utf8Bom, Utf16LeBom };

    IniStore() = default;
    // Reads the file once; a missing or unreadable file reads as empty.
    explicit IniStore(std::filesystem::path path);

    const std::filesystem::path& Path() const { return m_path; }
    Encoding GetEncoding() const { return m_encoding; }

    int GetInt(std::wstring_view section, std::wstring_view key) const;
    std::wstring GetString(std::wstring_view section, std::wstring_view key) const;

    // In memory until Save. SetString adds the section and key when missing
    // (at the end of the file / of the section) and keeps everything else.
    void SetString(std::wstring_view section, std::wstring_view key, std::wstring_view value);
    void SetInt(std::wstring_view section, std::wstring_view key, int value);  // "%d"
    // Removes every key of the section (the section header stays).
    void ClearSection(std::wstring_view section);

    // Atomic replace of the file. False when it could not be written; the old
    // file is then left as it was.
    [[nodiscard]] bool Save();

private:
    std::filesystem::path m_path;
    Encoding m_encoding = Encoding::Gbk;
    std::vector<std::wstring> m_lines;
};

}  // namespace lumora
