// Caption rules over arbitrary bytes: never read past the caption, the lines
// put together give the caption back and fit the highlight, the short form is a prefix plus "...".
#include <cstdint>
#include <cstdlib>
#include <string>

#include "home/icon_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string caption(reinterpret_cast<const char*>(data), size);

    std::string joined;
    const auto lines = lumora::WrapCaptionBytes(caption);
    for (const std::string& line : lines)
        joined += line;
    // The highlight is as tall as the line count says: no line may fall outside it.
    if (joined != caption || static_cast<int>(lines.size()) > lumora::CaptionLineCountBytes(caption))
        std::abort();

    const std::string shortened = lumora::ShortenCaptionBytes(caption);
    if (caption.size() <= 10) {
        if (shortened != caption)
            std::abort();
    } else {
        const size_t kept = shortened.size() - 3;
        if ((kept != 6 && kept != 7) || shortened.compare(0, kept, caption, 0, kept) != 0)
            std::abort();
    }
    return 0;
}
