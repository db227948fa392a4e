/*
 * Holds the arithmetic behind an icon's look, with no drawing and no file access. Captions are cut
 * by walking GBK bytes: shortening and wrapping both ask CountLeadWeight whether a cut falls
 * inside a two-byte character. Picture paths are handled as text only, so two spellings are
 * compared after both are brought to one form. The rectangles build on each other, from one
 * caption line up to the selected bounds, which contain the normal ones.
 */
#include "home/icon_rules.h"

#include <cwctype>
#include <vector>

namespace lumora {
namespace {

// Side of the square NormalIconBounds assumes for the picture; of the image rectangle it reads
// just the left top corner.
constexpr int kIconPictureSize = 60;
constexpr int kPaintMargin = 2;

bool IsLeadByte(char c)
{
    // Plain char may be signed, and then bytes above 127 would be negative and never pass the
    // comparison; hence the cast.
    return static_cast<unsigned char>(c) > 128;
}

// Walks bytes [from, last] the way the cut rules do: a lead byte counts 2 and
// hides the byte after it, or 1 when that byte lies beyond `last`. An odd
// result means a cut after `last` would split a character.
int CountLeadWeight(std::string_view gbk, size_t from, size_t last)
{
    // `from` has to be the start of a character, or trail bytes would be taken for leads. Two-byte
    // characters at 0, 2, 4 and 6 with `last` 6 give 2 + 2 + 2 + 1 = 7: odd, so byte 6 is half a
    // character.
    int count = 0;
    for (size_t i = from; i <= last && i < gbk.size();) {
        if (IsLeadByte(gbk[i])) {
            count += (i + 1 > last) ? 1 : 2;
            i += 2;
        } else {
            ++i;
        }
    }
    return count;
}

std::wstring_view Trim(std::wstring_view s)
{
    // The b < e tests keep both loops inside the text, so an all-blank string ends as an empty
    // view.
    size_t b = 0;
    size_t e = s.size();
    while (b < e && std::iswspace(s[b]))
        ++b;
    while (e > b && std::iswspace(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

}  // namespace

std::string ShortenCaptionBytes(std::string_view gbk)
{
    if (gbk.size() <= static_cast<size_t>(kCaptionLineBytes))
        return std::string(gbk);
    // Index 6 is the seventh byte. With the three dots the result is 9 or 10 bytes, so it still
    // fits one caption line.
    const size_t keep = (CountLeadWeight(gbk, 0, 6) % 2 != 0) ? 6 : 7;
    return std::string(gbk.substr(0, keep)) + "...";
}

std::vector<std::string> WrapCaptionBytes(std::string_view gbk)
{
    std::vector<std::string> lines;
    const size_t length = gbk.size();
    const size_t fullLines = length / kCaptionLineBytes;
    size_t m = 0;
    // The strict comparison guarantees that byte m + 10 exists, so a line may take 11 bytes. It
    // also leaves an exact fit to the last line: 20 ASCII bytes give one line here and the other
    // 10 bytes below.
    while (lines.size() < fullLines && m + kCaptionLineBytes < length) {
        const size_t take = (CountLeadWeight(gbk, m, m + kCaptionLineBytes - 1) % 2 != 0) ? kCaptionLineBytes + 1
                                                                                          : kCaptionLineBytes;
        lines.emplace_back(gbk.substr(m, take));
        m += take;
    }
    // Nothing is left when an 11-byte line used up the text, or when the caption was empty; no
    // blank line is added then.
    if (m < length)
        lines.emplace_back(gbk.substr(m));
    return lines;
}

int CaptionLineCountBytes(std::string_view gbk)
{
    // 25 bytes give (25 + 9) / 10 = 3 lines, 10 bytes give 1, and an empty caption gives 0.
    return static_cast<int>((gbk.size() + kCaptionLineBytes - 1) / kCaptionLineBytes);
}

std::wstring SelectedImagePath(std::wstring_view path)
{
    const size_t dot = path.rfind(L'.');
    if (dot == std::wstring_view::npos)
        return L"Sel" + std::wstring(path);
    return std::wstring(path.substr(0, dot)) + L"Sel" + std::wstring(path.substr(dot));
}

std::wstring NormalImagePath(std::wstring_view path)
{
    path = Trim(path);
    const auto separator = [](wchar_t c) { return c == L'\\' || c == L'/'; };
    // A UNC path's leading pair of separators is part of its root.
    const bool unc = path.size() >= 2 && separator(path[0]) && separator(path[1]);
    // Also true for a UNC path, so `drive` stays false there.
    const bool rooted = !path.empty() && separator(path[0]);
    std::vector<std::wstring> parts;
    bool drive = false;  // parts[0] is "c:", which ".." cannot remove
    // The bound is <= so that an empty path or a trailing separator just yields one more empty
    // part, which is skipped; start then passes the end and the loop stops.
    for (size_t start = 0; start <= path.size();) {
        size_t end = start;
        while (end < path.size() && !separator(path[end]))
            ++end;
        std::wstring part(path.substr(start, end - start));
        for (wchar_t& c : part)
            c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
        start = end + 1;
        if (part.empty() || part == L".")
            continue;
        if (part == L"..") {
            // A kept ".." must not be removed by the next one: "a/../../../b" becomes "..\..\b".
            // Under a root or drive the surplus is dropped, so "c:/../x" becomes "c:\x".
            const bool removable = !parts.empty() && parts.back() != L".." && !(drive && parts.size() == 1);
            if (removable)
                parts.pop_back();
            else if (!rooted && !drive)
                parts.push_back(std::move(part));  // above a relative start: kept
            continue;
        }
        drive = drive || (parts.empty() && !rooted && part.back() == L':');
        parts.push_back(std::move(part));
    }
    std::wstring out = unc ? L"\\\\" : rooted ? L"\\" : L"";
    for (size_t k = 0; k < parts.size(); ++k)
        out += (k ? L"\\" : L"") + parts[k];
    return out;
}

bool SameImagePath(std::wstring_view a, std::wstring_view b)
{
    // Nothing is looked up on disk, so a relative path and the absolute path of the same file
    // compare as different.
    return NormalImagePath(a) == NormalImagePath(b);
}

Rect CaptionTextRect(const Rect& caption)
{
    return CaptionLineRect(caption, 0);
}

Rect CaptionLineRect(const Rect& caption, int line)
{
    return caption.Offset(0, line * caption.Height() + 3);
}

Rect HighlightRect(const Rect& hit, const Rect& caption, int lines)
{
    // The bottom follows the caption's top and the line count, not the hit rectangle: top 100,
    // height 20 and 3 lines give 160 before the growth.
    const Rect r{hit.left, hit.top, hit.right, caption.top + lines * caption.Height()};
    return r.Inflate(10, 3);
}

Rect NormalIconBounds(const Rect& image, const Rect& caption)
{
    const Rect picture{image.left, image.top, image.left + kIconPictureSize, image.top + kIconPictureSize};
    return Union(picture, CaptionTextRect(caption)).Inflate(kPaintMargin, kPaintMargin);
}

Rect SelectedIconBounds(const Rect& hit, const Rect& image, const Rect& caption, int lines)
{
    // Starting from the normal bounds lets one redraw cover both the selected look and the normal
    // one it replaces.
    Rect r = Union(HighlightRect(hit, caption, lines), NormalIconBounds(image, caption));
    for (int k = 0; k < lines; ++k)
        r = Union(r, CaptionLineRect(caption, k));
    return r.Inflate(kPaintMargin, kPaintMargin);
}

}  // namespace lumora
