#pragma once
// INI files with the semantics of the platform's private-profile functions,
// read once into memory and saved atomically.
//
// - Section and key names match without regard to case; the first match wins.
// - GetString: empty default, a value is cut after 259 characters, surrounding
//   quotes are stripped. GetInt: leading decimal digits, 0 without digits.
// - Files are read as GBK ("ANSI"), UTF-8 with BOM, UTF-16LE or UTF-16BE with
//   or without BOM; a file without BOM that is plainly UTF-8 Chinese text
//   (LooksLikeUtf8Chinese) is read as UTF-8. A new file is GBK. A file without
//   BOM that holds NULs but reads as no UTF-16 is read as GBK and never saved.
//   NULs at the very end of a file are no text (in whole UTF-16 units): they
//   are what a write in place killed after growing the file leaves.
// - Save changes only the lines that were set: every other line keeps its
//   bytes and its own line end as read, so text that was decoded wrongly is
//   never re-encoded into something else; a new line takes the file's first
//   line end. A value a read handed out is written back as the file spelled
//   it; any other value the reader would trim or unquote is quoted.
// - Every value must read back as it is in memory, under the encoding the
//   next read will detect. When the file's encoding cannot promise that, the
//   file moves to UTF-16LE with BOM, provided every untouched line converts
//   exactly; otherwise the save fails and the file stays as it was.
// - Save writes a temporary file "<file>.<pid>-<n>.tmp" in the same folder,
//   flushes it and replaces the old file: a crash at any moment leaves either
//   the old or the new file. Where the folder refuses new files (access
//   denied) but the file itself may be written, Save writes it in place, as
//   the platform does, after growing it to its new size; a crash midway then
//   may leave a file that is neither. Killed right after growing it leaves
//   the old bytes followed by NULs, which read as the old file and save again.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lumora {

class IniStore {
public:
    enum class Encoding { Gbk, Utf8, Utf8Bom, Utf16LeBom, Utf16Le, Utf16BeBom, Utf16Be };

    IniStore() = default;
    // Reads the file once; a missing or unreadable file reads as empty. An
    // existing file that cannot be read is never overwritten: Save then fails.
    explicit IniStore(std::filesystem::path path);

    // The same from bytes already in memory, for tools and tests; Save then
    // has no file to write and fails.
    static IniStore FromBytes(std::string_view bytes);

    Encoding GetEncoding() const { return m_encoding; }
    // True when the file exists but could not be read.
    bool ReadFailed() const { return m_bReadFailed; }

    int GetInt(std::wstring_view section, std::wstring_view key) const;
    std::wstring GetString(std::wstring_view section, std::wstring_view key) const;

    // Where names sit in the file: 1-based line numbers, every section and
    // key as the file spells it, repeats included (only the first of a name
    // is ever read). Keys before the first section come under an unnamed
    // section on line 0. For tools that point at a line.
    struct KeyLine {
        std::wstring name;
        int line = 0;
    };
    struct SectionLines {
        std::wstring name;
        int line = 0;
        std::vector<KeyLine> keys;
    };
    std::vector<SectionLines> Outline() const;
    // The line of the section header / of the key that GetString reads; 0 when missing.
    int LineOf(std::wstring_view section) const;
    int LineOf(std::wstring_view section, std::wstring_view key) const;
    // 0 when every byte of a file is valid in the encoding it is read in
    // (its BOM's, else GBK), else the 1-based line of the first that is not.
    static int FirstInvalidLine(std::string_view fileBytes);

    // In memory until Save. SetString adds the section and key when missing
    // (at the end of the file / of the section) and keeps everything else.
    // Line breaks inside a value become spaces: they would start new keys.
    void SetString(std::wstring_view section, std::wstring_view key, std::wstring_view value);
    void SetInt(std::wstring_view section, std::wstring_view key, int value);  // "%d"
    // Removes every key of the section (the section header stays; a missing
    // section is added empty).
    void ClearSection(std::wstring_view section);

    // The file as Save writes it; empty when Save would refuse it.
    std::string Bytes() const;

    // Atomic replace of the file. False when it could not be written or what
    // it would write does not read back; the old file is then left as it
    // was. Never replaces a read-only file.
    [[nodiscard]] bool Save();

    // Removes the temporary files that saves of `file` killed midway left
    // behind; for start-up, before anything is saved. A save still running
    // elsewhere keeps its file open, which protects it.
    static void RemoveStaleTemporaries(const std::filesystem::path& file);

    // For tests only: the steps a save passes, in order, and a function that
    // Save calls as it passes each, so that a test can kill a writer exactly
    // there. Null, the product's setting, leaves Save as it is.
    enum class SaveStep {
        TemporaryCreated,
        TemporaryWritten,
        TemporaryFlushed,
        TemporaryClosed,
        Renamed,       // the new file is in place
        FolderSynced,  // the rename reached the disk (POSIX; MoveFileExW writes it through)
        // Where the folder refuses new files:
        InPlaceOpened,
        InPlaceGrown,  // passed whether or not the file was shorter
        InPlaceWritten,
        InPlaceTruncated,
        InPlaceFlushed,
        InPlaceClosed,
    };
    using SaveStepHook = void (*)(SaveStep step);
    static void SetSaveStepHookForTests(SaveStepHook hook);

private:
    // One line of the file, kept as read so that a rewrite changes only what
    // was set. For a key, [m_nName, m_nName + m_nNameLen) is the trimmed name
    // and [m_nValue, m_nValue + m_nValueLen) the trimmed value.
    struct Line {
        std::wstring m_strText;
        std::string m_strRead;   // the bytes as read, without the line end (UTF-16 little-endian)
        std::wstring m_strEol;   // its line end as read ("\r\n", "\n", "\r\r\n" ...); none after a last line
        bool m_bAsRead = false;  // false for a line that was set or added
        size_t m_nName = 0, m_nNameLen = 0, m_nValue = 0, m_nValueLen = 0;
        // Finds name and value; false (no key) for comments and lines without '='.
        bool Split();
        // The whole value as a read gives it: surrounding quotes stripped, not cut.
        std::wstring Value() const;
    };
    struct Section {
        Line m_header;  // the "[name]" line; none for the lines before the first section
        std::vector<Line> m_lines;
        std::unordered_map<std::wstring, size_t> m_keys;  // folded name -> first line with it
    };

    // Where the blank lines that end a section's lines begin.
    static size_t ContentEnd(const std::vector<Line>& lines);
    // The encoding a file's bytes are read in and where its text starts;
    // `unsure` turns true for bytes that are no text this store can read.
    static Encoding Detect(std::string_view bytes, size_t& textStart, bool* unsure = nullptr);
    // The text after any BOM and before any NULs that end the file, UTF-16
    // turned little-endian.
    static std::string TextOf(std::string_view bytes, Encoding& encoding, bool* unsure);
    std::wstring Decode(std::string_view bytes) const;
    // Line number of section `s`'s header (0 for the lines before the first
    // section); its line k follows at that number + 1 + k.
    int HeaderLine(size_t s) const;
    void Load(std::string_view bytes);
    void AddLine(std::string_view bytes, std::wstring terminator);
    // The text a value is written as.
    std::wstring WrittenValue(const std::wstring& value) const;
    // The file in `encoding`; `lossless` (when given) turns false when a set
    // line cannot be represented.
    std::string Assemble(Encoding encoding, bool* lossless) const;
    // True when every key a read finds here reads the same from `bytes`.
    bool ReadsBack(const std::string& bytes) const;
    // True when every line kept as read converts to other text exactly.
    bool KeepsEveryLineInUtf16() const;
    // The bytes Save writes and their encoding; false when none will do.
    bool Encode(std::string& bytes, Encoding& encoding) const;
    const Section* FindSection(std::wstring_view section) const;
    Section& SectionForWrite(std::wstring_view section);
    const Line* FindKey(std::wstring_view section, std::wstring_view key) const;

    std::filesystem::path m_path;
    Encoding m_encoding = Encoding::Gbk;
    bool m_bReadFailed = false;
    bool m_bUnsure = false;              // bytes that are no text this store reads: never saved
    bool m_bAmbiguous = false;           // read as GBK, valid UTF-8 too: its text may be read wrongly
    std::wstring m_strNewEol = L"\r\n";  // the file's first line end, for new lines
    // Each value a read hands out (cut as a read cuts it) -> its text in the file, first wins.
    std::unordered_map<std::wstring, std::wstring> m_readValues;
    std::vector<Section> m_sections = std::vector<Section>(1);  // [0]: the lines before the first section
    std::unordered_map<std::wstring, size_t> m_index;           // folded section name -> first section with it
};

}  // namespace lumora
