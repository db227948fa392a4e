#include "framework/ini_store.h"

#include "framework/codepage.h"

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

enum class ReadResult { Ok, Missing, Failed };

ReadResult ReadAll(const std::filesystem::path& path, std::string& bytes)
{
    if (path.empty())
        return ReadResult::Missing;
#ifdef _WIN32
    FILE* f = _wfopen(path.c_str(), L"rb");
#else
    FILE* f = std::fopen(path.c_str(), "rb");
#endif
    if (!f)
        return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Failed;
    char buffer[16384];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    return failed ? ReadResult::Failed : ReadResult::Ok;
}

#ifdef _WIN32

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
        tmp = path;
        tmp += L"." + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++s_nCounter) + L".tmp";
        h = CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            return false;
    }
    if (h == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    size_t done = 0;
    while (ok && done < bytes.size()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
        ok = WriteFile(h, bytes.data() + done, chunk, &written, nullptr) && written > 0;
        done += written;
    }
    ok = ok && FlushFileBuffers(h);
    ok = CloseHandle(h) && ok;
    ok = ok && MoveFileExW(tmp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok)
        DeleteFileW(tmp.c_str());
    return ok;
}

#else

bool WriteAtomically(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::path dir = path.parent_path();
    if (dir.empty())
        dir = ".";
    std::string tmp = (dir / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(tmp.data());
    if (fd < 0)
        return false;
    // mkstemp makes the file private; give it the old file's mode, or what a
    // plain create would have given.
    struct stat st {};
    mode_t mode;
    if (stat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    bool ok = fchmod(fd, mode) == 0;
    size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += static_cast<size_t>(n);
    }
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        unlink(tmp.c_str());
        return false;
    }
    // The rename itself must reach the disk too.
    const int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
    return true;
}

#endif

}  // namespace

IniStore::IniStore(std::filesystem::path path) : m_path(std::move(path))
{
    std::string bytes;
    const ReadResult r = ReadAll(m_path, bytes);
    if (r != ReadResult::Ok) {
        m_bReadFailed = r == ReadResult::Failed;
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

void IniStore::Load(std::string_view bytes)
{
    if (bytes.substr(0, kUtf16LeBom.size()) == kUtf16LeBom) {
        m_encoding = Encoding::Utf16LeBom;
        Parse(FromUtf16Le(bytes.substr(kUtf16LeBom.size())));
    } else if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
        m_encoding = Encoding::Utf8Bom;
        Parse(FromUtf8(bytes.substr(kUtf8Bom.size())));
    } else {
        Parse(FromGbk(bytes));
    }
}

void IniStore::Parse(std::wstring_view text)
{
    while (!text.empty()) {
        const size_t eol = text.find(L'\n');
        std::wstring_view raw = text.substr(0, eol);
        text.remove_prefix(eol == std::wstring_view::npos ? text.size() : eol + 1);
        while (!raw.empty() && raw.back() == L'\r')
            raw.remove_suffix(1);

        const std::wstring_view trimmed = Trim(raw);
        if (!trimmed.empty() && trimmed.front() == L'[') {
            const size_t close = trimmed.rfind(L']');
            if (close != std::wstring_view::npos && close > 0) {
                Section s;
                s.m_strHeader = std::wstring(raw);
                m_index.emplace(Fold(trimmed.substr(1, close - 1)), m_sections.size());
                m_sections.push_back(std::move(s));
                continue;
            }
        }

        Section& s = m_sections.back();
        Line line{std::wstring(raw)};
        if (line.Split())
            s.m_keys.emplace(Fold(line.m_strText.substr(line.m_nName, line.m_nNameLen)), s.m_lines.size());
        s.m_lines.push_back(std::move(line));
    }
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

IniStore::Section& IniStore::SectionForWrite(std::wstring_view section)
{
    const std::wstring folded = Fold(section);
    if (const auto it = m_index.find(folded); it != m_index.end())
        return m_sections[it->second];
    // A new section goes at the end, one blank line after what is there.
    Section& last = m_sections.back();
    const bool empty = m_sections.size() == 1 && last.m_lines.empty();
    if (!empty && ContentEnd(last.m_lines) == last.m_lines.size())
        last.m_lines.push_back(Line{});
    Section s;
    s.m_strHeader = L"[" + std::wstring(Trim(section)) + L"]";
    m_index.emplace(folded, m_sections.size());
    m_sections.push_back(std::move(s));
    return m_sections.back();
}

std::wstring IniStore::GetString(std::wstring_view section, std::wstring_view key) const
{
    const Line* line = FindKey(section, key);
    if (!line)
        return {};
    std::wstring_view value(line->m_strText.data() + line->m_nValue, line->m_nValueLen);
    if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::wstring(value.substr(0, kMaxValue));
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
    for (wchar_t c : value)
        text += (c == L'\r' || c == L'\n') ? L' ' : c;

    Section& s = SectionForWrite(section);
    const std::wstring folded = Fold(key);
    if (const auto it = s.m_keys.find(folded); it != s.m_keys.end()) {
        // Rewritten in place under the name as the file spells it.
        Line& line = s.m_lines[it->second];
        text.replace(0, valueStart - 1, line.m_strText, line.m_nName, line.m_nNameLen);
        line.m_strText = std::move(text);
        line.Split();
        return;
    }
    const size_t pos = ContentEnd(s.m_lines);
    // Only blank lines follow `pos`, and they are in no index.
    Line line{std::move(text)};
    line.Split();
    s.m_lines.insert(s.m_lines.begin() + static_cast<std::ptrdiff_t>(pos), std::move(line));
    s.m_keys.emplace(folded, pos);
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

std::string IniStore::Encode(Encoding& encoding) const
{
    std::wstring text;
    for (const Section& s : m_sections) {
        if (!s.m_strHeader.empty())
            text.append(s.m_strHeader).append(L"\r\n");
        for (const Line& line : s.m_lines)
            text.append(line.m_strText).append(L"\r\n");
    }
    encoding = m_encoding;
    if (encoding == Encoding::Gbk) {
        bool lossless = true;
        std::string bytes = ToGbk(text, &lossless);
        if (lossless)
            return bytes;
        // A caption GBK cannot hold would come back as '?': keep the text by
        // moving the file to UTF-16LE, which the platform's profile functions read too.
        encoding = Encoding::Utf16LeBom;
    }
    if (encoding == Encoding::Utf8Bom)
        return std::string(kUtf8Bom) + ToUtf8(text);
    return std::string(kUtf16LeBom) + ToUtf16Le(text);
}

std::string IniStore::Bytes() const
{
    Encoding encoding;
    return Encode(encoding);
}

bool IniStore::Save()
{
    if (m_bReadFailed || m_path.empty())
        return false;
    Encoding encoding;
    const std::string bytes = Encode(encoding);
    if (!WriteAtomically(m_path, bytes))
        return false;
    m_encoding = encoding;
    return true;
}

}  // namespace lumora
