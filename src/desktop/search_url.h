#pragma once
// The address opened by Enter in the desktop's search box.
#include <string>
#include <string_view>

namespace lumora {

// The web-search service: the typed text becomes the value of the query key "q".
inline constexpr std::wstring_view SearchUrlBase = L"https://www.bing.com/search?q=";

// `text` as UTF-8, percent-encoded for a query value: only letters, digits
// and "-._~" stay as they are, so '#', '&', '+', '=', spaces (%20) and
// non-ASCII text reach the service as typed. UTF-16 surrogate pairs are
// joined; a lone surrogate becomes U+FFFD.
[[nodiscard]] std::wstring EncodeQueryValue(std::wstring_view text);

// `base` followed by the encoded text.
[[nodiscard]] std::wstring BuildSearchUrl(std::wstring_view base, std::wstring_view text);

}  // namespace lumora
