#pragma once
// Code page 936 cases that the native conversion and the platform's own, under
// Wine, must both pass.
#include <string>

namespace lumora::test {

// "我的电脑" (my computer).
inline const std::wstring kCaption = L"\u6211\u7684\u7535\u8111";
inline const std::string kCaptionGbk = "\xCE\xD2\xB5\xC4\xB5\xE7\xC4\xD4";

struct CodePageCase {
    std::wstring text;
    std::string gbk;
    bool lossless;
};

inline const CodePageCase kCodePageCases[] = {
    {L"", "", true},
    {L"Mail 1", "Mail 1", true},
    {kCaption, kCaptionGbk, true},
    {L"a\u20AC", "a\x80", true},                       // the euro sign has a single byte in code page 936
    {L"x\U0001F600y", "x??y", false},                  // outside GBK: '?' per UTF-16 unit, as the platform does
    {L"\uD55C" + kCaption, "?" + kCaptionGbk, false},  // Hangul
};

}  // namespace lumora::test
