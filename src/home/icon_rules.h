#pragma once
// The platform-free rules of an icon: how its caption is cut, where the
// selected picture lives, and which pixels its drawing covers.
//
// Captions are measured in GBK bytes: ASCII takes one byte, a Chinese
// character two, and every byte above 128 leads a two-byte character.
#include <string>
#include <string_view>
#include <vector>

#include "framework/geometry.h"

namespace lumora {

constexpr int kCaptionLineBytes = 10;

// Normal state: up to 10 bytes whole, else the first 7 bytes (6 when the
// seventh would be half a character) followed by "...".
std::string ShortenCaptionBytes(std::string_view gbk);
// Selected state: lines of 10 bytes (11 when the tenth byte leads a
// character), the rest on the last line.
std::vector<std::string> WrapCaptionBytes(std::string_view gbk);
// Caption lines of the selected highlight: the byte length / 10, rounded up.
int CaptionLineCountBytes(std::string_view gbk);

// The same over wide captions (converted to GBK and back).
std::wstring ShortenCaption(std::wstring_view caption);
std::vector<std::wstring> WrapCaption(std::wstring_view caption);
int CaptionLineCount(std::wstring_view caption);

// "Sel" before the last dot: mail.png -> mailSel.png; no dot: "Sel" + path.
std::wstring SelectedImagePath(std::wstring_view path);
// The one spelling of a picture path: white space trimmed from both ends,
// every separator a single backslash, "." and ".." resolved where they
// can be, letters lower case. "games/./Chess.png" -> "games\\chess.png".
std::wstring NormalImagePath(std::wstring_view path);
// True when both paths name the same file: their normal spellings are equal.
bool SameImagePath(std::wstring_view a, std::wstring_view b);

// Where the caption text of the normal state goes: the caption rectangle
// moved 3 pixels down.
Rect CaptionTextRect(const Rect& caption);
// Line k of the selected state.
Rect CaptionLineRect(const Rect& caption, int line);
// The rounded highlight of a selected icon with `lines` caption lines.
Rect HighlightRect(const Rect& hit, const Rect& caption, int lines);

// Everything an icon's drawing may touch, with a margin for anti-aliasing:
// what has to be redrawn when the icon changes.
Rect NormalIconBounds(const Rect& image, const Rect& caption);
Rect SelectedIconBounds(const Rect& hit, const Rect& image, const Rect& caption, int lines);

}  // namespace lumora
