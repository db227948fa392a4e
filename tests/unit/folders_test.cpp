/*
 * Checks how the program's folders follow from the path of its executable and, for the resolution
 * folder, from the [RESOLUTION] section of system.ini. Ini files are written as raw bytes into a
 * scratch directory and read back through IniStore. One test passes its store in, so its module
 * path can be made up; the other leaves finding the file to ResolveFolders.
 */
#include "home/folders.h"
#include "framework/ini_store.h"
#include "ini_test_util.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

class ResolveFoldersTest : public test::ScratchDir {};

TEST_F(ResolveFoldersTest, PicksTheResolutionFolderBySize)
{
    const std::string systemIni = "[RESOLUTION]\r\n800*480=800480\r\n1024*768=1024768\r\n";
    struct Case {
        const char* what;
        const char* file;  // nullptr: no system.ini
        int cx, cy;
        const wchar_t* resolution;
    };
    const Case cases[] = {
        {"known size", systemIni.c_str(), 800, 480, L"C:\\Lumora\\800480\\"},
        {"key without padding", systemIni.c_str(), 1024, 768, L"C:\\Lumora\\1024768\\"},
        {"size without key", systemIni.c_str(), 1280, 800, L"C:\\Lumora\\1024600\\"},
        {"no system.ini", nullptr, 800, 480, L"C:\\Lumora\\1024600\\"},
        {"empty value", "[RESOLUTION]\r\n800*480=\r\n", 800, 480, L"C:\\Lumora\\1024600\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scratch directory is shared by the cases, so the file of the case before must go
        // first; "no system.ini" would otherwise still find 800480.
        std::filesystem::remove(File("system.ini"));
        if (c.file)
            test::WriteBytes(File("system.ini"), c.file);
        const Folders f = ResolveFolders(L"C:\\Lumora\\Lumora.exe", c.cx, c.cy, IniStore(File("system.ini")));
        EXPECT_EQ(f.program, L"C:\\Lumora\\");
        EXPECT_EQ(f.resolution, c.resolution);
        EXPECT_EQ(f.pic, L"C:\\Lumora\\pic\\");
        EXPECT_EQ(f.desktopPic, L"C:\\Lumora\\desktopshotcutpic\\");
    }
}

TEST_F(ResolveFoldersTest, ReadsSystemIniBesideTheProgram)
{
    // The lower-case section name and bare line feeds must still answer to RESOLUTION.
    test::WriteBytes(File("system.ini"), "[resolution]\n800*480=800480\n");
    const std::wstring module = m_dir.wstring() + L"\\Lumora.exe";
    EXPECT_EQ(ResolveFolders(module, 800, 480).resolution, m_dir.wstring() + L"\\800480\\");
    EXPECT_EQ(IniStore(FolderFile(m_dir.wstring() + L"\\", L"system.ini")).GetString(L"RESOLUTION", L"800*480"),
              L"800480");
}

}  // namespace
}  // namespace lumora
