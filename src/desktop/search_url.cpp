/*
 * Turns typed text into a search address: each character is decoded from wchar_t units, then
 * copied if unreserved or written as the %XX form of its UTF-8 bytes.
 */
#include "desktop/search_url.h"

namespace lumora {

namespace {

bool IsUnreserved(char32_t c)
{
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') || c == U'-' || c == U'.' ||
           c == U'_' || c == U'~';
}

void AppendEscaped(std::wstring& out, unsigned byte)
{
    static const wchar_t hex[] = L"0123456789ABCDEF";
    out += L'%';
    // The high half comes first: 0xE9 gives "%E9".
    out += hex[(byte >> 4) & 0xF];
    out += hex[byte & 0xF];
}

void AppendUtf8Escaped(std::wstring& out, char32_t c)
{
    if (c < 0x80) {
        AppendEscaped(out, c);
    } else if (c < 0x800) {
        // U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, so "%C3%A9".
        AppendEscaped(out, 0xC0 | (c >> 6));
        AppendEscaped(out, 0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        AppendEscaped(out, 0xE0 | (c >> 12));
        AppendEscaped(out, 0x80 | ((c >> 6) & 0x3F));
        AppendEscaped(out, 0x80 | (c & 0x3F));
    } else {
        AppendEscaped(out, 0xF0 | (c >> 18));
        AppendEscaped(out, 0x80 | ((c >> 12) & 0x3F));
        AppendEscaped(out, 0x80 | ((c >> 6) & 0x3F));
        AppendEscaped(out, 0x80 | (c & 0x3F));
    }
}

}  // namespace

std::wstring EncodeQueryValue(std::wstring_view text)
{
    std::wstring out;
    // Three per unit fits escaped ASCII; longer sequences let the string grow.
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i) {
        // wchar_t is UTF-16 on Windows and UTF-32 elsewhere; both decode here.
        char32_t c = static_cast<char32_t>(text[i]);
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
            const char32_t low = static_cast<char32_t>(text[i + 1]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The extra step of i skips
                // the low half, which would otherwise be read again as a lone surrogate.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        // A surrogate still here found no partner, and UTF-8 has no form for it.
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
            c = 0xFFFD;
        if (IsUnreserved(c))
            out += static_cast<wchar_t>(c);
        else
            AppendUtf8Escaped(out, c);
    }
    return out;
}

std::wstring BuildSearchUrl(std::wstring_view base, std::wstring_view text)
{
    std::wstring url(base);
    url += EncodeQueryValue(text);
    return url;
}

}  // namespace lumora
