// INI store over arbitrary bytes: parsing never fails, and what it saves reads
// back to the same values and saves again to the same bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/codepage.h"
#include "framework/ini_store.h"

namespace {

constexpr size_t kMaxValue = 259;  // the longest value a read returns

// A name made of the characters the program's names use, taken from the input.
std::wstring Name(const uint8_t*& data, size_t& size)
{
    static const wchar_t kAlphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_ *";
    std::wstring name;
    size_t n = size ? data[0] % 8 : 0;
    for (size_t i = 1; i <= n && i < size; ++i)
        name += kAlphabet[data[i] % (sizeof kAlphabet / sizeof kAlphabet[0] - 1)];
    const size_t used = std::min(size, n + 1);
    data += used;
    size -= used;
    return name;
}

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string file(reinterpret_cast<const char*>(data), size);
    lumora::IniStore ini = lumora::IniStore::FromBytes(file);

    // Names to probe and to write come from the front of the input, the value from the rest.
    const uint8_t* p = data;
    size_t left = size;
    const std::wstring section = Name(p, left), key = Name(p, left), other = Name(p, left);
    const std::wstring value = lumora::FromUtf8(std::string(reinterpret_cast<const char*>(p), left));
    const std::wstring probes[][2] = {
        {section, key}, {section, other}, {other, key}, {L"S", L"K"}, {L"DESKTOP_1", L"DESKTOP_ICONTOTALNUMBER"}};

    for (const auto& pr : probes) {
        const std::wstring text = ini.GetString(pr[0], pr[1]);
        Check(text.size() <= kMaxValue);
        (void)ini.GetInt(pr[0], pr[1]);
    }

    if (size % 3 == 0)
        ini.ClearSection(other);
    ini.SetString(section, key, value);
    ini.SetInt(other, key, static_cast<int>(size) - 2048);

    // A save either refuses (nothing written) or writes what reads back exactly.
    const std::string bytes = ini.Bytes();
    if (bytes.empty())
        return 0;
    const lumora::IniStore back = lumora::IniStore::FromBytes(bytes);
    for (const auto& pr : probes) {
        Check(back.GetString(pr[0], pr[1]) == ini.GetString(pr[0], pr[1]));
        Check(back.GetInt(pr[0], pr[1]) == ini.GetInt(pr[0], pr[1]));
    }
    Check(back.Bytes() == bytes);
    return 0;
}
