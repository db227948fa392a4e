// Reading a whole layout through one IniStore parses the file once, and
// rewriting a page is one file write: both are measured against plain file
// access of the same bytes.
#include "framework/ini_store.h"
#include "home/config.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using lumora::IconRecord;
using lumora::IniStore;

constexpr int kIconsPerPage = 24;

std::filesystem::path BenchDir()
{
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("lumora_ini_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

IconRecord Icon(int page, int i)
{
    const std::wstring n = std::to_wstring(page) + L"_" + std::to_wstring(i);
    return {L"icon" + n + L".png", L"\u5E94\u7528\u7A0B\u5E8F " + n, L"C:\\Program Files\\App" + n + L"\\app.exe",
            L"--start " + n, i % 5 == 0};
}

std::vector<IconRecord> PageIcons(int page, int count)
{
    std::vector<IconRecord> icons;
    for (int i = 0; i < count; ++i)
        icons.push_back(Icon(page, i));
    return icons;
}

// An IconConfig.ini holding `icons` icons on pages of 24, GBK like the platform's own files.
std::filesystem::path MakeIconConfig(const std::string& name, int icons)
{
    const std::filesystem::path file = BenchDir() / name;
    const int pages = (icons + kIconsPerPage - 1) / kIconsPerPage;
    IniStore ini(file);
    ini.SetInt(L"BACKGROUND", L"BACKGROUND_NUMBER", pages);
    ini.SetInt(L"BACKGROUND", L"BACKGROUND_LOGON", 1);
    for (int p = 1; p <= pages; ++p)
        ini.SetString(L"BACKGROUND", L"BACKGROUND_" + std::to_wstring(p), L"bg" + std::to_wstring(p) + L".jpg");
    for (int p = 0; p < pages; ++p) {
        const std::wstring section = L"DESKTOP_" + std::to_wstring(p + 1);
        const int count = std::min(kIconsPerPage, icons - p * kIconsPerPage);
        ini.SetInt(section, L"DESKTOP_ICONTOTALNUMBER", count);
        for (int i = 0; i < count; ++i)
            lumora::WriteDesktopIconKeys(ini, Icon(p, i), i, section);
    }
    if (!ini.Save())
        std::abort();
    return file;
}

std::string ReadPlain(const std::filesystem::path& file)
{
    std::string bytes;
    FILE* f = std::fopen(file.c_str(), "rb");
    char buffer[16384];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, n);
    std::fclose(f);
    return bytes;
}

const std::filesystem::path& BigConfig()
{
    static const std::filesystem::path file = MakeIconConfig("IconConfig1000.ini", 1000);
    return file;
}

const std::filesystem::path& SmallConfig()
{
    static const std::filesystem::path file = MakeIconConfig("IconConfig72.ini", 3 * kIconsPerPage);
    return file;
}

void BM_PlainRead(benchmark::State& state)
{
    const auto& file = state.range(0) ? BigConfig() : SmallConfig();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadPlain(file));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
}

// What the desktop's construction reads: the page count and every wallpaper,
// count and icon key, as the views do, key by key.
void BM_ReadEveryKey(benchmark::State& state)
{
    const auto& file = state.range(0) ? BigConfig() : SmallConfig();
    int keys = 0;
    for (auto _ : state) {
        const IniStore ini(file);
        keys = 2;
        const int pages = ini.GetInt(L"BACKGROUND", L"BACKGROUND_NUMBER");
        benchmark::DoNotOptimize(ini.GetInt(L"BACKGROUND", L"BACKGROUND_LOGON"));
        for (int p = 1; p <= pages; ++p) {
            const std::wstring section = L"DESKTOP_" + std::to_wstring(p);
            benchmark::DoNotOptimize(ini.GetString(L"BACKGROUND", L"BACKGROUND_" + std::to_wstring(p)));
            const int count = ini.GetInt(section, L"DESKTOP_ICONTOTALNUMBER");
            keys += 2 + 5 * count;
            for (int i = 0; i < count; ++i) {
                const std::wstring n = std::to_wstring(i);
                benchmark::DoNotOptimize(ini.GetString(section, L"DESKTOP_ICON_IMAGEPATH_" + n));
                benchmark::DoNotOptimize(ini.GetString(section, L"DESKTOP_ICON_TEXT_" + n));
                benchmark::DoNotOptimize(ini.GetString(section, L"DESKTOP_ICON_EXEPATH_" + n));
                benchmark::DoNotOptimize(ini.GetString(section, L"DESKTOP_ICON_PARAM_" + n));
                benchmark::DoNotOptimize(ini.GetInt(section, L"DESKTOP_ICON_READONLY_" + n));
            }
        }
    }
    state.counters["keys"] = keys;
}

// One plain write of a file of the same size, flushed to disk as a save is
// (range 1) or left to the page cache (range 0).
void BM_PlainWrite(benchmark::State& state, const std::filesystem::path& like)
{
    const std::string bytes = ReadPlain(like);
    const std::filesystem::path file = BenchDir() / "plain.ini";
    for (auto _ : state) {
        FILE* f = std::fopen(file.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fflush(f);
        if (state.range(0))
            fsync(fileno(f));
        std::fclose(f);
    }
}

// SaveDesktopPage of a 24-icon page: read, clear the section, write it, save atomically.
void BM_SaveDesktopPage(benchmark::State& state, const std::filesystem::path& file)
{
    const std::vector<IconRecord> icons = PageIcons(1, kIconsPerPage);
    for (auto _ : state) {
        if (!lumora::SaveDesktopPage(file, 1, &icons))
            state.SkipWithError("save failed");
    }
}

void BM_PlainWrite_72(benchmark::State& s)
{
    BM_PlainWrite(s, SmallConfig());
}
void BM_PlainWrite_1000(benchmark::State& s)
{
    BM_PlainWrite(s, BigConfig());
}
void BM_SaveDesktopPage_72(benchmark::State& s)
{
    BM_SaveDesktopPage(s, SmallConfig());
}
void BM_SaveDesktopPage_1000(benchmark::State& s)
{
    BM_SaveDesktopPage(s, BigConfig());
}

// Range 0: a 72-icon file (three full pages), 1: a 1,000-icon file.
BENCHMARK(BM_PlainRead)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadEveryKey)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
// Range: 0 without, 1 with the flush to disk.
BENCHMARK(BM_PlainWrite_72)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveDesktopPage_72)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainWrite_1000)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveDesktopPage_1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(BenchDir());
    return 0;
}
