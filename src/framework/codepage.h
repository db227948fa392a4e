#pragma once
// Text conversions between the wide strings used everywhere and the byte
// encodings of files and captions. The "ANSI" code page of the tablets is GBK
// (code page 936): ASCII takes one byte, a Chinese character two, and every
// byte above 127 starts a two-byte character.
#include <string>
#include <string_view>

namespace lumora {

// Wide text to GBK bytes. Characters GBK cannot represent become '?'; when
// `lossless` is given it is set to false in that case (true otherwise).
std::string ToGbk(std::wstring_view text, bool* lossless = nullptr);
std::wstring FromGbk(std::string_view bytes);

std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view bytes);

// True when bytes without a BOM are UTF-8 text beyond reasonable doubt:
// valid UTF-8 with at least one character outside ASCII, and every such
// character Chinese text (ideographs, CJK punctuation, full-width forms).
// GBK captions happen to be valid UTF-8 now and then, but then they decode
// to Latin, Greek or Cyrillic letters, never to ideographs alone.
bool LooksLikeUtf8Chinese(std::string_view bytes);

// UTF-16 little-endian bytes (no BOM) and back.
std::string ToUtf16Le(std::wstring_view text);
std::wstring FromUtf16Le(std::string_view bytes);

}  // namespace lumora
