// The caption rules over wide text: converted to GBK, cut, converted back.
#include "framework/codepage.h"
#include "home/icon_rules.h"

namespace lumora {

std::wstring ShortenCaption(std::wstring_view caption)
{
    return FromGbk(ShortenCaptionBytes(ToGbk(caption)));
}

std::vector<std::wstring> WrapCaption(std::wstring_view caption)
{
    std::vector<std::wstring> lines;
    for (const std::string& line : WrapCaptionBytes(ToGbk(caption)))
        lines.push_back(FromGbk(line));
    return lines;
}

int CaptionLineCount(std::wstring_view caption)
{
    return CaptionLineCountBytes(ToGbk(caption));
}

}  // namespace lumora
