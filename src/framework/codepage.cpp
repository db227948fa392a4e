#include "framework/codepage.h"

#include <algorithm>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <iconv.h>
#endif

namespace lumora {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr bool kWide16 = sizeof(wchar_t) == 2;

// Calls `emit` with each code point of `text`. A 16-bit wchar_t holds UTF-16,
// so pairs are joined and a lone surrogate becomes U+FFFD; a 32-bit wchar_t
// holds code points already.
template <typename Emit>
void ForEachCodePoint(std::wstring_view text, Emit emit)
{
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = static_cast<char32_t>(text[i]);
        // The bound on i + 1 leaves a high surrogate at the very end to the lone-surrogate test
        // below. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        if (kWide16 && c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
            const char32_t low = static_cast<char32_t>(text[i + 1]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                emit(0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        // With a 32-bit wchar_t even a well-formed surrogate pair lands here and becomes two
        // replacements, since pairs are joined only in 16-bit text.
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
            c = kReplacement;
        emit(c);
    }
}

// The inverse of the joining above: U+1F600 less 0x10000 is 0xF600, which splits into D83D and
// DE00 for a 16-bit wchar_t. The value is not checked here, so the UTF decoders replace surrogates
// before they call.
void AppendCodePoint(std::wstring& out, char32_t c)
{
    if (kWide16 && c >= 0x10000) {
        c -= 0x10000;
        out.push_back(static_cast<wchar_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<wchar_t>(0xDC00 + (c & 0x3FF)));
    } else {
        out.push_back(static_cast<wchar_t>(c));
    }
}

#ifndef _WIN32
// One conversion descriptor per direction, opened on first use: iconv_open
// is far dearer than a conversion of a whole INI file.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (m_cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_cd);
    }
    // A copy would close the same descriptor a second time.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as possible; returns false on an input sequence that
    // cannot be converted (in/inLeft then point at it).
    bool Run(char*& in, size_t& inLeft, std::string& out)
    {
        // The descriptor outlives each call, so it goes back to its initial state first; a run
        // that stopped on bad input must not affect the next.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char buffer[4096];
        for (;;) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            const size_t r = iconv(m_cd, &in, &inLeft, &dst, &dstLeft);
            // Output is kept before the result is looked at, because a call that fails has still
            // converted everything up to the bad sequence.
            out.append(buffer, static_cast<size_t>(dst - buffer));
            if (r != static_cast<size_t>(-1))
                return true;
            // E2BIG only means that the buffer is full: `in` has moved on and the next round
            // continues there. Other errors are the caller's to step over.
            if (errno != E2BIG)
                return false;
        }
    }

private:
    iconv_t m_cd;
};

Converter& ToGbkConverter()
{
    static Converter c("CP936", "UTF-32LE");
    return c;
}

Converter& FromGbkConverter()
{
    // Naming the byte order keeps iconv from putting a BOM before the output, which would decode
    // as an extra character.
    static Converter c("UTF-32LE", "CP936");
    return c;
}
#endif

}  // namespace

#ifdef _WIN32

std::string ToGbk(std::wstring_view text, bool* lossless)
{
    // Set before the early return, so that empty text counts as lossless.
    if (lossless)
        *lossless = true;
    if (text.empty())
        return {};
    const int len = static_cast<int>(text.size());
    BOOL usedDefault = FALSE;
    // The first call only measures. WC_NO_BEST_FIT_CHARS makes a character GBK lacks become the
    // default character, which the flag reports, instead of a look-alike.
    const int n = WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, text.data(), len, nullptr, 0, nullptr,
                                      lossless ? &usedDefault : nullptr);
    std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, text.data(), len, out.data(), n, nullptr,
                            lossless ? &usedDefault : nullptr);
    // A failed call returns an empty string, and n > 0 keeps that from passing as lossless.
    if (lossless)
        *lossless = n > 0 && !usedDefault;
    return out;
}

std::wstring FromGbk(std::string_view bytes)
{
    if (bytes.empty())
        return {};
    const int len = static_cast<int>(bytes.size());
    // Without MB_ERR_INVALID_CHARS, bytes that form no character do not fail the call.
    const int n = MultiByteToWideChar(936, 0, bytes.data(), len, nullptr, 0);
    std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(936, 0, bytes.data(), len, out.data(), n);
    return out;
}

#else

// Both directions hand only the non-ASCII runs to iconv: INI files are
// mostly ASCII, and GBK keeps ASCII as it is.

std::string ToGbk(std::wstring_view text, bool* lossless)
{
    bool exact = true;
    std::string out;
    out.reserve(text.size());
    Converter& conv = ToGbkConverter();
    std::string run;  // UTF-32LE of the pending non-ASCII characters
    const auto flush = [&] {
        if (run.empty())
            return;
        char* in = run.data();
        size_t inLeft = run.size();
        // Without a descriptor Run is skipped and each character of the run takes the '?' path.
        // Otherwise Run stops at the start of a bad character, so `in` stays on a four-byte
        // boundary.
        while (!conv.Ok() || !conv.Run(in, inLeft, out)) {
            // A character GBK lacks: '?' for each UTF-16 unit of it, as the
            // platform does, so that captions measure the same everywhere.
            exact = false;
            out.append(static_cast<unsigned char>(in[2]) != 0 ? "??" : "?");
            in += 4;
            inLeft -= 4;
            if (inLeft == 0)
                break;
        }
        run.clear();
    };
    ForEachCodePoint(text, [&](char32_t c) {
        if (c < 0x80) {
            // The pending run comes before this character in the text, so it must be written
            // first.
            flush();
            out.push_back(static_cast<char>(c));
            return;
        }
        // Low byte first, as the converter's UTF-32LE expects, whatever the byte order of the
        // machine.
        for (int shift = 0; shift < 32; shift += 8)
            run.push_back(static_cast<char>((c >> shift) & 0xFF));
    });
    flush();
    if (lossless)
        *lossless = exact;
    return out;
}

std::wstring FromGbk(std::string_view bytes)
{
    std::wstring out;
    out.reserve(bytes.size());
    Converter& conv = FromGbkConverter();
    std::string utf32;
    size_t i = 0;
    while (i < bytes.size()) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            out.push_back(static_cast<wchar_t>(bytes[i++]));
            continue;
        }
        // A run of characters outside ASCII: 0x80 and 0xFF stand alone, every
        // other byte above 127 leads a pair whose trail byte may look like ASCII.
        size_t end = i;
        while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) >= 0x80) {
            const unsigned char b = static_cast<unsigned char>(bytes[end]);
            end += (b == 0x80 || b == 0xFF) ? 1 : 2;
        }
        // A lead byte at the very end was counted as a pair, which puts `end` one past the input.
        end = std::min(end, bytes.size());
        // iconv takes a pointer to non-const bytes, hence the copy.
        std::string run(bytes.substr(i, end - i));
        i = end;
        char* in = run.data();
        size_t inLeft = run.size();
        utf32.clear();
        while (!conv.Ok() || !conv.Run(in, inLeft, utf32)) {
            // A byte that starts no valid character reads as '?'.
            utf32.append("?\0\0\0", 4);
            // Just one byte is given up, so the byte after a bad lead is tried afresh and an ASCII
            // one survives as itself.
            ++in;
            if (--inLeft == 0)
                break;
        }
        for (size_t k = 0; k + 3 < utf32.size(); k += 4) {
            // Through unsigned char, or a byte above 127 would be sign-extended and spoil the
            // higher bits.
            const auto b = [&](size_t n) { return static_cast<char32_t>(static_cast<unsigned char>(utf32[k + n])); };
            AppendCodePoint(out, b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24));
        }
    }
    return out;
}

#endif

// U+4E2D takes the three-byte branch and gives E4 B8 AD. A lone surrogate arrives as U+FFFD, so
// the output is always valid UTF-8.
std::string ToUtf8(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size());
    ForEachCodePoint(text, [&](char32_t c) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    });
    return out;
}

std::wstring FromUtf8(std::string_view bytes)
{
    std::wstring out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        int extra = 0;
        char32_t c = 0;
        // The smallest value that needs this length. C0 AF decodes to 0x2F, below 0x80, and is
        // refused as an overlong form.
        char32_t min = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1, c = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, c = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, c = b & 0x07, min = 0x10000;
        } else {
            // A continuation byte without a lead, or a byte from F8 up.
            AppendCodePoint(out, kReplacement);
            ++i;
            continue;
        }
        // Counts the bytes taken, lead included, and stops at the first that does not fit. E4 B8
        // 41 ends with k = 2: one replacement, then 'A' is read normally.
        size_t k = 1;
        for (; k <= static_cast<size_t>(extra); ++k) {
            if (i + k >= bytes.size())
                break;
            const unsigned char t = static_cast<unsigned char>(bytes[i + k]);
            if ((t & 0xC0) != 0x80)
                break;
            c = (c << 6) | (t & 0x3F);
        }
        if (k <= static_cast<size_t>(extra) || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            // A broken sequence costs one replacement; decoding resumes after
            // the bytes that belonged to it.
            AppendCodePoint(out, kReplacement);
            i += k;
            continue;
        }
        AppendCodePoint(out, c);
        i += k;
    }
    return out;
}

// Stops at the first character outside the accepted ranges. Empty or pure ASCII input gives false,
// as nothing in it speaks for UTF-8.
bool LooksLikeUtf8Chinese(std::string_view bytes)
{
    bool chinese = false;
    size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        // Ideographs, CJK punctuation and full-width forms all take three
        // bytes, so anything else outside ASCII settles the question.
        if (b < 0xE3 || b > 0xEF || bytes.size() - i < 3)
            return false;
        const unsigned char t1 = static_cast<unsigned char>(bytes[i + 1]);
        const unsigned char t2 = static_cast<unsigned char>(bytes[i + 2]);
        if ((t1 & 0xC0) != 0x80 || (t2 & 0xC0) != 0x80)
            return false;
        const char32_t c = (static_cast<char32_t>(b & 0x0F) << 12) | (static_cast<char32_t>(t1 & 0x3F) << 6) |
                           (t2 & 0x3F);
        // Hiragana is outside these ranges, so E3 81 82 (U+3042) gives false. The ranges also shut
        // out surrogates, so no separate test is needed.
        const bool ok = (c >= 0x3000 && c <= 0x303F) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF);
        if (!ok)
            return false;
        chinese = true;
        i += 3;
    }
    return chinese;
}

// Splits pairs itself instead of using AppendCodePoint, because the bytes must be UTF-16 even
// where wchar_t has 32 bits. U+4E2D becomes 2D 4E.
std::string ToUtf16Le(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    const auto unit = [&](char32_t u) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
    };
    ForEachCodePoint(text, [&](char32_t c) {
        if (c >= 0x10000) {
            c -= 0x10000;
            unit(0xD800 + (c >> 10));
            unit(0xDC00 + (c & 0x3FF));
        } else {
            unit(c);
        }
    });
    return out;
}

std::wstring FromUtf16Le(std::string_view bytes)
{
    std::wstring out;
    out.reserve(bytes.size() / 2);
    // Rounds down, so an odd last byte is ignored.
    const size_t units = bytes.size() / 2;
    const auto unit = [&](size_t k) {
        return static_cast<char32_t>(static_cast<unsigned char>(bytes[2 * k]) |
                                     (static_cast<unsigned char>(bytes[2 * k + 1]) << 8));
    };
    for (size_t k = 0; k < units; ++k) {
        const char32_t u = unit(k);
        if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units) {
            const char32_t low = unit(k + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendCodePoint(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                ++k;
                continue;
            }
        }
        // A lone surrogate is replaced and so encodes to other bytes than it came from, which a
        // round-trip comparison notices.
        AppendCodePoint(out, u >= 0xD800 && u <= 0xDFFF ? kReplacement : u);
    }
    return out;
}

}  // namespace lumora
