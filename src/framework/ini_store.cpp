#include "framework/ini_store.h"

#include "framework/codepage.h"
#include "framework/file_bytes.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace lumora {

namespace {

// The platform's profile functions hand out at most 259 characters.
constexpr size_t kMaxValue = 259;

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";

constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

bool IsUtf16(IniStore::Encoding e)
{
    return e == IniStore::Encoding::Utf16LeBom || e == IniStore::Encoding::Utf16Le ||
           e == IniStore::Encoding::Utf16BeBom || e == IniStore::Encoding::Utf16Be;
}

bool IsUtf8(IniStore::Encoding e)
{
    return e == IniStore::Encoding::Utf8 || e == IniStore::Encoding::Utf8Bom;
}

std::string_view BomOf(IniStore::Encoding e)
{
    switch (e) {
    case IniStore::Encoding::Utf8Bom:
        return kUtf8Bom;
    case IniStore::Encoding::Utf16LeBom:
        return kUtf16LeBom;
    case IniStore::Encoding::Utf16BeBom:
        return kUtf16BeBom;
    default:
        return {};
    }
}

// UTF-16 is handled in little-endian order throughout; big-endian text is
// turned around on the way in and out.
std::string SwapPairs(std::string_view bytes)
{
    std::string out(bytes);
    for (size_t k = 0; k + 1 < out.size(); k += 2)
        std::swap(out[k], out[k + 1]);
    return out;
}

// A file without a BOM that holds NULs is UTF-16 when nearly all of them
// sit on one side of its units, as an ASCII name's high bytes do.
enum class NulSide { None, Low, High, Mixed };
NulSide NulsWithoutBom(std::string_view bytes)
{
    size_t even = 0, odd = 0;
    for (size_t k = 0; k < bytes.size(); ++k) {
        if (bytes[k] == '\0')
            ++(k % 2 ? odd : even);
    }
    const size_t units = bytes.size() / 2;
    if (even + odd == 0)
        return NulSide::None;
    if (odd * 4 >= units && even * 8 <= odd)
        return NulSide::High;  // little-endian
    if (even * 4 >= units && odd * 8 <= even)
        return NulSide::Low;  // big-endian
    return NulSide::Mixed;
}

bool IsSpace(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\v' || c == L'\f';
}

std::wstring_view Trim(std::wstring_view s)
{
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Names compare without regard to ASCII case; every name the program uses is ASCII.
std::wstring Fold(std::wstring_view name)
{
    name = Trim(name);
    std::wstring out(name);
    for (wchar_t& c : out) {
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    }
    return out;
}

// "<file>.<pid>-<n>.tmp": the name of a save's temporary file.
std::filesystem::path TemporaryName(const std::filesystem::path& path, unsigned long pid, unsigned n)
{
    std::filesystem::path tmp = path;
    tmp += "." + std::to_string(pid) + "-" + std::to_string(n) + ".tmp";
    return tmp;
}

bool IsTemporaryName(std::wstring_view name, std::wstring_view file)
{
    const auto digits = [&](size_t from, wchar_t stop) {
        size_t k = from;
        while (k < name.size() && name[k] >= L'0' && name[k] <= L'9')
            ++k;
        return k > from && k < name.size() && name[k] == stop ? k : std::wstring_view::npos;
    };
    if (name.size() <= file.size() + 1 || Fold(name.substr(0, file.size())) != Fold(file) || name[file.size()] != L'.')
        return false;
    const size_t dash = digits(file.size() + 1, L'-');
    const size_t dot = dash == std::wstring_view::npos ? dash : digits(dash + 1, L'.');
    return dot != std::wstring_view::npos && Fold(name.substr(dot)) == L".tmp";
}

using Step = IniStore::SaveStep;

// The one test seam: see SetSaveStepHookForTests.
IniStore::SaveStepHook g_pfnSaveStepHook = nullptr;

// Always true, so that it chains between the steps of a save.
bool Passed(Step step)
{
    if (g_pfnSaveStepHook)
        g_pfnSaveStepHook(step);
    return true;
}

#ifdef _WIN32

bool WriteAll(HANDLE h, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
        if (!WriteFile(h, bytes.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

// Not atomic, but what the platform's profile functions do anyway, and the
// only way left when the folder refuses new files.
bool WriteInPlace(const std::filesystem::path& path, const std::string& bytes)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    Passed(Step::InPlaceOpened);
    // The room first: a full disk then fails the save before a byte of the
    // old file is overwritten.
    LARGE_INTEGER size{};
    size.QuadPart = static_cast<LONGLONG>(bytes.size());
    LARGE_INTEGER old{};
    bool ok = GetFileSizeEx(h, &old);
    if (ok && old.QuadPart < size.QuadPart)
        ok = SetFilePointerEx(h, size, nullptr, FILE_BEGIN) && SetEndOfFile(h);
    LARGE_INTEGER start{};
    ok = ok && Passed(Step::InPlaceGrown) && SetFilePointerEx(h, start, nullptr, FILE_BEGIN);
    ok = ok && WriteAll(h, bytes) && Passed(Step::InPlaceWritten) && SetEndOfFile(h) &&
         Passed(Step::InPlaceTruncated) && FlushFileBuffers(h) && Passed(Step::InPlaceFlushed);
    ok = CloseHandle(h) && ok;
    return ok && Passed(Step::InPlaceClosed);
}

bool WriteAtomically(const std::filesystem::path& path, const std::string& bytes)
{
    // Replacing would succeed under Wine, but a read-only file is the user's
    // word that the layout stays as it is (and Windows refuses it too).
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return false;
    static unsigned s_nCounter = 0;
    HANDLE h = INVALID_HANDLE_VALUE;
    std::filesystem::path tmp;
    for (int attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
        tmp = TemporaryName(path, GetCurrentProcessId(), ++s_nCounter);
        // The new file keeps the old one's hidden and system marks.
        const DWORD keep = attributes == INVALID_FILE_ATTRIBUTES
                               ? 0
                               : attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
        h = CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, keep ? keep : FILE_ATTRIBUTE_NORMAL,
                        nullptr);
        const DWORD error = h == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
        if (h == INVALID_HANDLE_VALUE && error != ERROR_FILE_EXISTS) {
            // Only a folder that refuses new files is worth the risk of
            // writing in place; a full disk or a bad name fails the save.
            const bool isFile = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
            return error == ERROR_ACCESS_DENIED && isFile && WriteInPlace(path, bytes);
        }
    }
    if (h == INVALID_HANDLE_VALUE)
        return false;
    Passed(Step::TemporaryCreated);
    bool ok = WriteAll(h, bytes) && Passed(Step::TemporaryWritten) && FlushFileBuffers(h) &&
              Passed(Step::TemporaryFlushed);
    ok = CloseHandle(h) && ok && Passed(Step::TemporaryClosed);
    ok = ok && MoveFileExW(tmp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok)
        DeleteFileW(tmp.c_str());
    return ok && Passed(Step::Renamed);
}

#else

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool WriteInPlace(const std::filesystem::path& path, const std::string& bytes)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    Passed(Step::InPlaceOpened);
    // The room first, as on Windows.
    struct stat st {};
    bool ok = fstat(fd, &st) == 0;
    if (ok && st.st_size < static_cast<off_t>(bytes.size()))
        ok = posix_fallocate(fd, 0, static_cast<off_t>(bytes.size())) == 0;
    ok = ok && Passed(Step::InPlaceGrown) && WriteAll(fd, bytes) && Passed(Step::InPlaceWritten) &&
         ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && Passed(Step::InPlaceTruncated) && fsync(fd) == 0 &&
         Passed(Step::InPlaceFlushed);
    ok = close(fd) == 0 && ok;
    return ok && Passed(Step::InPlaceClosed);
}

bool WriteAtomically(const std::filesystem::path& path, const std::string& bytes)
{
    struct stat st {};
    const bool exists = stat(path.c_str(), &st) == 0;
    if (exists && access(path.c_str(), W_OK) != 0)
        return false;
    // The new file gets the old file's mode, or what a plain create would give.
    const mode_t mode = exists ? (st.st_mode & 07777) : 0666;
    static unsigned s_nCounter = 0;
    int fd = -1;
    std::filesystem::path tmp;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tmp = TemporaryName(path, static_cast<unsigned long>(getpid()), ++s_nCounter);
        fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) {
            const bool refused = errno == EACCES || errno == EPERM;
            return refused && exists && S_ISREG(st.st_mode) && WriteInPlace(path, bytes);
        }
    }
    if (fd < 0)
        return false;
    Passed(Step::TemporaryCreated);
    // The umask may have taken bits the old file had.
    bool ok = !exists || fchmod(fd, mode) == 0;
    ok = ok && WriteAll(fd, bytes) && Passed(Step::TemporaryWritten) && fsync(fd) == 0 &&
         Passed(Step::TemporaryFlushed);
    ok = close(fd) == 0 && ok && Passed(Step::TemporaryClosed);
    ok = ok && std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        unlink(tmp.c_str());
        return false;
    }
    Passed(Step::Renamed);
    // The rename itself must reach the disk too.
    std::filesystem::path dir = path.parent_path();
    if (dir.empty())
        dir = ".";
    const int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
    return Passed(Step::FolderSynced);
}

#endif

}  // namespace

IniStore::IniStore(std::filesystem::path path) : m_path(std::move(path))
{
    std::string bytes;
    const FileRead r = ReadFileBytes(m_path, bytes);
    if (r != FileRead::Ok) {
        m_bReadFailed = r == FileRead::Failed;
        return;
    }
    Load(bytes);
}

IniStore IniStore::FromBytes(std::string_view bytes)
{
    IniStore ini;
    ini.Load(bytes);
    return ini;
}

IniStore::Encoding IniStore::Detect(std::string_view bytes, size_t& textStart, bool* unsure)
{
    if (unsure)
        *unsure = false;
    for (Encoding e : {Encoding::Utf16LeBom, Encoding::Utf16BeBom, Encoding::Utf8Bom}) {
        if (bytes.substr(0, BomOf(e).size()) == BomOf(e)) {
            textStart = BomOf(e).size();
            return e;
        }
    }
    textStart = 0;
    switch (NulsWithoutBom(bytes)) {
    case NulSide::High:
        return Encoding::Utf16Le;
    case NulSide::Low:
        return Encoding::Utf16Be;
    case NulSide::Mixed:
        // No text file in any encoding read here: read as GBK, never rewritten.
        if (unsure)
            *unsure = true;
        return Encoding::Gbk;
    case NulSide::None:
        break;
    }
    return LooksLikeUtf8Chinese(bytes) ? Encoding::Utf8 : Encoding::Gbk;
}

std::string IniStore::TextOf(std::string_view bytes, Encoding& encoding, bool* unsure)
{
    // NULs at the very end are no text: a write in place killed after it
    // grew the file leaves them, and read as text they would bar every save.
    const size_t whole = bytes.size();
    while (!bytes.empty() && bytes.back() == '\0')
        bytes.remove_suffix(1);
    size_t start = 0;
    bool mixed = false;
    encoding = Detect(bytes, start, &mixed);
    // UTF-16 loses whole units only: "0A 00 00 00" ends as "0A 00" (a BOM is
    // one unit, so the file's parity is its text's). Without a BOM, the NUL
    // of that last unit may be one the file needs to read as UTF-16 at all.
    if (bytes.size() % 2 && bytes.size() < whole) {
        const std::string_view units(bytes.data(), bytes.size() + 1);
        // Mixed NULs mean no BOM: `start` stays 0 either way.
        const Encoding asUnits = mixed ? Detect(units, start) : encoding;
        if (IsUtf16(asUnits)) {
            bytes = units;
            encoding = asUnits;
            mixed = false;
        }
    }
    if (unsure)
        *unsure = mixed;
    bytes.remove_prefix(start);
    const bool bigEndian = encoding == Encoding::Utf16BeBom || encoding == Encoding::Utf16Be;
    return bigEndian ? SwapPairs(bytes) : std::string(bytes);
}

void IniStore::Load(std::string_view fileBytes)
{
    m_sections = std::vector<Section>(1);
    m_index.clear();
    m_readValues.clear();
    m_strNewEol.clear();
    const std::string text = TextOf(fileBytes, m_encoding, &m_bUnsure);
    // A file read as GBK that is valid UTF-8 too may have been read wrongly:
    // its text must never be written out in another encoding.
    m_bAmbiguous = m_encoding == Encoding::Gbk && ToUtf8(FromUtf8(text)) == text &&
                   std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; });
    std::string_view bytes(text);
    // Lines are split on the bytes, so that each keeps its own as read. GBK
    // trail bytes never look like CR or LF.
    const bool wide = IsUtf16(m_encoding);
    const size_t unit = wide ? 2 : 1;
    const auto isUnit = [&](std::string_view b, size_t k, char c) { return b[k] == c && (!wide || b[k + 1] == 0); };
    while (!bytes.empty()) {
        size_t eol = 0;
        while (eol + unit <= bytes.size() && !isUnit(bytes, eol, '\n'))
            eol += unit;
        const bool lf = eol + unit <= bytes.size();
        if (!lf)
            eol = bytes.size();  // the last line
        std::string_view raw = bytes.substr(0, eol);
        bytes.remove_prefix(std::min(bytes.size(), eol + unit));
        // A lone byte at the end of UTF-16 holds no character, and written
        // back it would shift every unit after it by one byte.
        if (raw.size() % unit)
            raw.remove_suffix(1);
        // Each line keeps its own end, CRs and all.
        std::wstring terminator = lf ? L"\n" : L"";
        while (raw.size() >= unit && isUnit(raw, raw.size() - unit, '\r')) {
            raw.remove_suffix(unit);
            terminator.insert(terminator.begin(), L'\r');
        }
        if (m_strNewEol.empty() && lf)
            m_strNewEol = terminator;
        AddLine(raw, terminator);
    }
    if (m_strNewEol.empty())
        m_strNewEol = L"\r\n";
}

int IniStore::FirstInvalidLine(std::string_view fileBytes)
{
    Encoding encoding;
    const std::string bytes = TextOf(fileBytes, encoding, nullptr);
    std::string_view text(bytes);
    // A byte sequence is valid when decoding and encoding it again gives it
    // back: every decoder here turns what it cannot read into a stand-in.
    const auto valid = [encoding](std::string_view line) {
        if (IsUtf16(encoding))
            return ToUtf16Le(FromUtf16Le(line)) == line;
        if (IsUtf8(encoding))
            return ToUtf8(FromUtf8(line)) == line;
        return ToGbk(FromGbk(line)) == line;
    };
    // No GBK trail byte and no UTF-8 byte of a longer sequence is 0x0A, so
    // lines split on it; UTF-16 lines end in the unit 0x000A.
    const size_t unit = IsUtf16(encoding) ? 2 : 1;
    for (int line = 1; !text.empty(); ++line) {
        size_t end = 0;
        while (end + unit <= text.size() && !(text[end] == '\n' && (unit == 1 || text[end + 1] == '\0')))
            end += unit;
        if (end + unit > text.size())
            end = text.size();
        if (!valid(text.substr(0, end)))
            return line;
        text.remove_prefix(std::min(text.size(), end + unit));
    }
    return 0;
}

std::wstring IniStore::Decode(std::string_view bytes) const
{
    if (IsUtf16(m_encoding))
        return FromUtf16Le(bytes);
    if (IsUtf8(m_encoding))
        return FromUtf8(bytes);
    return FromGbk(bytes);
}

void IniStore::AddLine(std::string_view bytes, std::wstring terminator)
{
    Line line;
    line.m_strRead = std::string(bytes);
    line.m_strEol = std::move(terminator);
    line.m_bAsRead = true;
    line.m_strText = Decode(bytes);

    const std::wstring_view trimmed = Trim(line.m_strText);
    if (!trimmed.empty() && trimmed.front() == L'[') {
        const size_t close = trimmed.rfind(L']');
        if (close != std::wstring_view::npos && close > 0) {
            m_index.emplace(Fold(trimmed.substr(1, close - 1)), m_sections.size());
            m_sections.emplace_back().m_header = std::move(line);
            return;
        }
    }

    Section& s = m_sections.back();
    if (line.Split()) {
        s.m_keys.emplace(Fold(line.m_strText.substr(line.m_nName, line.m_nNameLen)), s.m_lines.size());
        // What a reader was handed, and the text that gave it.
        std::wstring value = line.Value();
        value.resize(std::min(value.size(), kMaxValue));
        if (!value.empty())
            m_readValues.emplace(std::move(value), line.m_strText.substr(line.m_nValue, line.m_nValueLen));
    }
    s.m_lines.push_back(std::move(line));
}

std::wstring IniStore::Line::Value() const
{
    std::wstring_view value(m_strText.data() + m_nValue, m_nValueLen);
    if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::wstring(value);
}

bool IniStore::Line::Split()
{
    const std::wstring_view raw(m_strText);
    const std::wstring_view trimmed = Trim(raw);
    const size_t eq = raw.find(L'=');
    if (trimmed.empty() || trimmed.front() == L';' || eq == std::wstring_view::npos)
        return false;
    const std::wstring_view name = Trim(raw.substr(0, eq));
    const std::wstring_view value = Trim(raw.substr(eq + 1));
    m_nName = static_cast<size_t>(name.data() - raw.data());
    m_nNameLen = name.size();
    m_nValue = static_cast<size_t>(value.data() - raw.data());
    m_nValueLen = value.size();
    return true;
}

size_t IniStore::ContentEnd(const std::vector<Line>& lines)
{
    size_t end = lines.size();
    while (end > 0 && Trim(lines[end - 1].m_strText).empty())
        --end;
    return end;
}

const IniStore::Section* IniStore::FindSection(std::wstring_view section) const
{
    const auto it = m_index.find(Fold(section));
    return it == m_index.end() ? nullptr : &m_sections[it->second];
}

const IniStore::Line* IniStore::FindKey(std::wstring_view section, std::wstring_view key) const
{
    const Section* s = FindSection(section);
    if (!s)
        return nullptr;
    const auto it = s->m_keys.find(Fold(key));
    return it == s->m_keys.end() ? nullptr : &s->m_lines[it->second];
}

int IniStore::HeaderLine(size_t s) const
{
    if (s == 0)
        return 0;
    int line = 1;
    for (size_t k = 0; k < s; ++k)
        line += static_cast<int>(m_sections[k].m_lines.size()) + (m_sections[k].m_header.m_strText.empty() ? 0 : 1);
    return line;
}

std::vector<IniStore::SectionLines> IniStore::Outline() const
{
    std::vector<SectionLines> out;
    int line = 0;
    for (const Section& s : m_sections) {
        SectionLines section;
        if (!s.m_header.m_strText.empty()) {
            const std::wstring_view header = Trim(s.m_header.m_strText);
            section.name = Trim(header.substr(1, header.rfind(L']') - 1));
            section.line = ++line;
        }
        for (const Line& l : s.m_lines) {
            ++line;
            Line split = l;
            if (split.Split())
                section.keys.push_back({split.m_strText.substr(split.m_nName, split.m_nNameLen), line});
        }
        if (!s.m_header.m_strText.empty() || !section.keys.empty())
            out.push_back(std::move(section));
    }
    return out;
}

int IniStore::LineOf(std::wstring_view section) const
{
    const auto it = m_index.find(Fold(section));
    return it == m_index.end() ? 0 : HeaderLine(it->second);
}

int IniStore::LineOf(std::wstring_view section, std::wstring_view key) const
{
    const auto it = m_index.find(Fold(section));
    if (it == m_index.end())
        return 0;
    const Section& s = m_sections[it->second];
    const auto k = s.m_keys.find(Fold(key));
    return k == s.m_keys.end() ? 0 : HeaderLine(it->second) + 1 + static_cast<int>(k->second);
}

IniStore::Section& IniStore::SectionForWrite(std::wstring_view section)
{
    const std::wstring folded = Fold(section);
    if (const auto it = m_index.find(folded); it != m_index.end())
        return m_sections[it->second];
    // A new section goes at the end, one blank line after what is there.
    Section& last = m_sections.back();
    const bool empty = m_sections.size() == 1 && last.m_lines.empty();
    if (!empty && ContentEnd(last.m_lines) == last.m_lines.size())
        last.m_lines.emplace_back().m_strEol = m_strNewEol;
    m_index.emplace(folded, m_sections.size());
    Section& s = m_sections.emplace_back();
    s.m_header.m_strText = L"[" + std::wstring(Trim(section)) + L"]";
    s.m_header.m_strEol = m_strNewEol;
    return s;
}

std::wstring IniStore::GetString(std::wstring_view section, std::wstring_view key) const
{
    const Line* line = FindKey(section, key);
    if (!line)
        return {};
    std::wstring value = line->Value();
    value.resize(std::min(value.size(), kMaxValue));
    return value;
}

int IniStore::GetInt(std::wstring_view section, std::wstring_view key) const
{
    const std::wstring value = GetString(section, key);
    // Unsigned arithmetic wraps like the platform's parser instead of overflowing.
    unsigned result = 0;
    for (wchar_t c : value) {
        if (c < L'0' || c > L'9')
            break;
        result = result * 10u + static_cast<unsigned>(c - L'0');
    }
    return static_cast<int>(result);
}

void IniStore::SetString(std::wstring_view section, std::wstring_view key, std::wstring_view value)
{
    std::wstring text(Trim(key));
    text += L'=';
    const size_t valueStart = text.size();
    // A value is a line of text: it ends at a NUL, as it does for every caller
    // that passes it on as a C string, and line breaks become spaces.
    value = value.substr(0, value.find(L'\0'));
    std::wstring clean;
    for (wchar_t c : value)
        clean += (c == L'\r' || c == L'\n') ? L' ' : c;
    text += WrittenValue(clean);

    Section& s = SectionForWrite(section);
    const std::wstring folded = Fold(key);
    if (const auto it = s.m_keys.find(folded); it != s.m_keys.end()) {
        // Rewritten in place under the name as the file spells it.
        Line& line = s.m_lines[it->second];
        text.replace(0, valueStart - 1, line.m_strText, line.m_nName, line.m_nNameLen);
        line.m_strText = std::move(text);
        line.m_strRead.clear();
        line.m_bAsRead = false;
        line.Split();
        return;
    }
    const size_t pos = ContentEnd(s.m_lines);
    // Only blank lines follow `pos`, and they are in no index.
    Line line;
    line.m_strText = std::move(text);
    line.m_strEol = m_strNewEol;
    line.Split();
    s.m_lines.insert(s.m_lines.begin() + static_cast<std::ptrdiff_t>(pos), std::move(line));
    s.m_keys.emplace(folded, pos);
}

std::wstring IniStore::WrittenValue(const std::wstring& value) const
{
    // A value handed out by a read goes back as the file spelled it: its
    // quotes, its blanks inside them, and the part past what a read returns.
    if (const auto it = m_readValues.find(value); it != m_readValues.end())
        return it->second;
    // Anything the reader would trim or unquote is quoted, so it reads back as given.
    const bool quote = !value.empty() && (IsSpace(value.front()) || IsSpace(value.back()) ||
                                          (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') &&
                                           value.back() == value.front()));
    return quote ? L'"' + value + L'"' : value;
}

void IniStore::SetInt(std::wstring_view section, std::wstring_view key, int value)
{
    SetString(section, key, std::to_wstring(value));
}

void IniStore::ClearSection(std::wstring_view section)
{
    Section& s = SectionForWrite(section);
    // Blank lines at the end part this section from the next; they stay.
    const size_t keep = ContentEnd(s.m_lines);
    s.m_lines.erase(s.m_lines.begin(), s.m_lines.begin() + static_cast<std::ptrdiff_t>(keep));
    s.m_keys.clear();
}

std::string IniStore::Assemble(Encoding encoding, bool* lossless) const
{
    const auto encode = [&](std::wstring_view text) {
        if (IsUtf16(encoding))
            return ToUtf16Le(text);
        if (IsUtf8(encoding))
            return ToUtf8(text);
        bool exact = true;
        std::string bytes = ToGbk(text, &exact);
        if (lossless && !exact)
            *lossless = false;
        return bytes;
    };
    // UTF-16 lines are kept in little-endian order whatever the file's.
    const bool asRead = (IsUtf16(encoding) && IsUtf16(m_encoding)) || (IsUtf8(encoding) && IsUtf8(m_encoding)) ||
                        encoding == m_encoding;
    std::vector<const Line*> lines;
    for (size_t k = 0; k < m_sections.size(); ++k) {
        if (k > 0)
            lines.push_back(&m_sections[k].m_header);
        for (const Line& line : m_sections[k].m_lines)
            lines.push_back(&line);
    }
    std::string out;
    for (size_t k = 0; k < lines.size(); ++k) {
        const Line& line = *lines[k];
        out += asRead && line.m_bAsRead ? line.m_strRead : encode(line.m_strText);
        // Only the last line may end without a line feed, as it was read.
        const bool open = line.m_strEol.empty() || line.m_strEol.back() != L'\n';
        out += encode(open && k + 1 < lines.size() ? m_strNewEol : line.m_strEol);
    }
    const bool bigEndian = encoding == Encoding::Utf16BeBom || encoding == Encoding::Utf16Be;
    return std::string(BomOf(encoding)) + (bigEndian ? SwapPairs(out) : out);
}

bool IniStore::ReadsBack(const std::string& bytes) const
{
    // Read as the next start reads the file: the same detection, the same
    // NULs at the end dropped.
    const IniStore back = FromBytes(bytes);
    if (back.m_bUnsure)
        return false;
    for (size_t k = 1; k < m_sections.size(); ++k) {
        const Section& s = m_sections[k];
        const std::wstring_view header = Trim(s.m_header.m_strText);
        const std::wstring name(Trim(header.substr(1, header.rfind(L']') - 1)));
        if (FindSection(name) != &s)
            continue;  // a repeat, never read
        for (const auto& [folded, index] : s.m_keys) {
            const Line& line = s.m_lines[index];
            const Line* again = back.FindKey(name, line.m_strText.substr(line.m_nName, line.m_nNameLen));
            if (!again || again->Value() != line.Value())
                return false;
        }
    }
    return true;
}

bool IniStore::KeepsEveryLineInUtf16() const
{
    if (m_bAmbiguous)
        return false;
    const auto exact = [this](const Line& line) {
        if (!line.m_bAsRead)
            return true;
        if (IsUtf8(m_encoding))
            return ToUtf8(line.m_strText) == line.m_strRead;
        bool lossless = true;
        return ToGbk(line.m_strText, &lossless) == line.m_strRead && lossless;
    };
    for (size_t k = 0; k < m_sections.size(); ++k) {
        if ((k > 0 && !exact(m_sections[k].m_header)) ||
            !std::all_of(m_sections[k].m_lines.begin(), m_sections[k].m_lines.end(), exact))
            return false;
    }
    return true;
}

bool IniStore::Encode(std::string& bytes, Encoding& encoding) const
{
    if (m_bUnsure)
        return false;
    // The file's own encoding first. Plain UTF-8 reads as UTF-8 only while
    // its text outside ASCII is Chinese, so other text takes the BOM. Text
    // the encoding cannot hold, or that the next read would take for another
    // encoding, moves the file to UTF-16LE with BOM, which the platform's
    // profile functions read too, but only when every line left as read
    // converts exactly. Whatever is written must read back as it is here.
    std::vector<Encoding> tries{m_encoding};
    if (m_encoding == Encoding::Utf8)
        tries.push_back(Encoding::Utf8Bom);
    if (!IsUtf16(m_encoding) && KeepsEveryLineInUtf16())
        tries.push_back(Encoding::Utf16LeBom);
    for (Encoding e : tries) {
        bool lossless = true;
        std::string out = Assemble(e, &lossless);
        if (lossless && ReadsBack(out)) {
            bytes = std::move(out);
            encoding = e;
            return true;
        }
    }
    return false;
}

std::string IniStore::Bytes() const
{
    std::string bytes;
    Encoding encoding;
    return Encode(bytes, encoding) ? bytes : std::string();
}

void IniStore::RemoveStaleTemporaries(const std::filesystem::path& file)
{
    std::filesystem::path dir = file.parent_path();
    if (dir.empty())
        dir = ".";
    const std::wstring name = file.filename().wstring();
    std::error_code ec;
    std::vector<std::filesystem::path> stale;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (IsTemporaryName(it->path().filename().wstring(), name))
            stale.push_back(it->path());
    }
    for (const std::filesystem::path& path : stale)
        std::filesystem::remove(path, ec);
}

void IniStore::SetSaveStepHookForTests(SaveStepHook hook)
{
    g_pfnSaveStepHook = hook;
}

bool IniStore::Save()
{
    if (m_bReadFailed || m_path.empty())
        return false;
    std::string bytes;
    Encoding encoding;
    if (!Encode(bytes, encoding) || !WriteAtomically(m_path, bytes))
        return false;
    // What is in memory is now what the file holds, as read.
    Load(bytes);
    return true;
}

}  // namespace lumora
