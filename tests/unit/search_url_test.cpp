/*
 * Checks that typed text is percent-encoded as UTF-8 for use as a query value, and that the search
 * address can take that value directly at its end.
 */
#include "desktop/search_url.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(SearchUrl, TypedTextBecomesTheValueOfQ)
{
    struct Case {
        std::wstring typed;
        std::wstring query;
    };
    const std::wstring pair = std::wstring(1, wchar_t(0xD83D)) + wchar_t(0xDE00);  // U+1F600 in UTF-16
    // A high surrogate with no low one after it has no code point: it becomes U+FFFD, EF BF BD in
    // UTF-8, and the x after it survives.
    const std::wstring lone = std::wstring(1, wchar_t(0xD83D)) + L"x";
    const Case cases[] = {
        {L"", L""},
        {L"weather", L"weather"},
        {L"AZaz09-._~", L"AZaz09-._~"},
        {L"two words", L"two%20words"},
        {L"c# & c++", L"c%23%20%26%20c%2B%2B"},
        {L"a=b?c/d%e", L"a%3Db%3Fc%2Fd%25e"},
        {L"caf\u00e9", L"caf%C3%A9"},
        {L"\u5929\u6c14", L"%E5%A4%A9%E6%B0%94"},
        {pair, L"%F0%9F%98%80"},
        {lone, L"%EF%BF%BDx"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodeQueryValue(c.typed), c.query);
    // Where wchar_t has four bytes, one unit can hold the whole code point and must encode like
    // the pair.
    if constexpr (sizeof(wchar_t) == 4) {
        EXPECT_EQ(EncodeQueryValue(std::wstring(1, wchar_t(0x1F600))), L"%F0%9F%98%80");
    }
}

TEST(SearchUrl, BaseIsAnHttpSearchAddressEndingInQ)
{
    EXPECT_EQ(SearchUrlBase.substr(0, 8), L"https://");
    EXPECT_NE(SearchUrlBase.find(L"/search?q="), std::wstring_view::npos);
    EXPECT_EQ(SearchUrlBase.substr(SearchUrlBase.size() - 3), L"?q=");
    // A raw & would end the value and start another parameter.
    EXPECT_EQ(BuildSearchUrl(SearchUrlBase, L"a&b"), std::wstring(SearchUrlBase) + L"a%26b");
}

}  // namespace
}  // namespace lumora
