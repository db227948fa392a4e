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
#include <unordered_map>
#include <vector>

namespace lumora {

class IniStore {
public:
    enum class Encoding { Gbk, Utf8Bom, Utf16LeBom };

    IniStore() = default;
    // Reads the file once; a missing or unreadable file reads as empty. An
    // existing file that cannot be read is never overwritten: Save then fails.
    explicit IniStore(std::filesystem::path path);

    // The same from bytes already in memory, for tools and tests; Save then
    // has no file to write and fails.
    static IniStore FromBytes(std::string_view bytes);

    Encoding GetEncoding() const { return m_encoding; }

    int GetInt(std::wstring_view section, std::wstring_view key) const;
    std::wstring GetString(std::wstring_view section, std::wstring_view key) const;

    // In memory until Save. SetString adds the section and key when missing
    // (at the end of the file / of the section) and keeps everything else.
    // Line breaks inside a value become spaces: they would start new keys.
    void SetString(std::wstring_view section, std::wstring_view key, std::wstring_view value);
    void SetInt(std::wstring_view section, std::wstring_view key, int value);  // "%d"
    // Removes every key of the section (the section header stays; a missing
    // section is added empty).
    void ClearSection(std::wstring_view section);

    // The file as Save writes it: CRLF line ends, in the file's encoding, or
    // UTF-16LE with BOM when GBK cannot hold the text.
    std::string Bytes() const;

    // Atomic replace of the file. False when it could not be written; the old
    // file is then left as it was.
    [[nodiscard]] bool Save();

private:
    // One line of the file, kept as read so that a rewrite changes only what
    // was set. For a key, [m_nName, m_nName + m_nNameLen) is the trimmed name
    // and [m_nValue, m_nValue + m_nValueLen) the trimmed value.
    struct Line {
        std::wstring m_strText;
        size_t m_nName = 0, m_nNameLen = 0, m_nValue = 0, m_nValueLen = 0;
        // Finds name and value; false (no key) for comments and lines without '='.
        bool Split();
    };
    struct Section {
        std::wstring m_strHeader;  // the "[name]" line; empty for the lines before the first section
        std::vector<Line> m_lines;
        std::unordered_map<std::wstring, size_t> m_keys;  // folded name -> first line with it
    };

    // Where the blank lines that end a section's lines begin.
    static size_t ContentEnd(const std::vector<Line>& lines);
    void Load(std::string_view bytes);
    void Parse(std::wstring_view text);
    std::string Encode(Encoding& encoding) const;
    const Section* FindSection(std::wstring_view section) const;
    Section& SectionForWrite(std::wstring_view section);
    const Line* FindKey(std::wstring_view section, std::wstring_view key) const;

    std::filesystem::path m_path;
    Encoding m_encoding = Encoding::Gbk;
    bool m_bReadFailed = false;
    std::vector<Section> m_sections = std::vector<Section>(1);  // [0]: the lines before the first section
    std::unordered_map<std::wstring, size_t> m_index;  // folded section name -> first section with it
};

}  // namespace lumora
