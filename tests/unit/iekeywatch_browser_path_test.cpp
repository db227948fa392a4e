/*
 * Checks that the browser's path takes its drive from the system directory, and that no path comes
 * back when the directory has no drive letter or its reported length says the read failed or was
 * cut.
 */
#include "iekeywatch/browser_path.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using iekeywatch::BrowserPathFromSystemDir;
using iekeywatch::SYSTEM_DIR_CAPACITY;

struct PathCase {
    const char* systemDir;
    const char* expected;  // nullptr: no path
};

TEST(BrowserPath, FollowsTheSystemDrive)
{
    const PathCase cases[] = {
        {"C:\\WINDOWS\\system32", "C:\\Program Files\\Internet Explorer\\IExplore.exe"},
        {"D:\\WINDOWS\\system32", "D:\\Program Files\\Internet Explorer\\IExplore.exe"},
        {"e:\\win\\sys", "e:\\Program Files\\Internet Explorer\\IExplore.exe"},
        {"\\\\server\\share\\system32", nullptr},
        {"", nullptr},
    };
    for (const PathCase& c : cases) {
        auto path = BrowserPathFromSystemDir(c.systemDir, static_cast<unsigned>(std::strlen(c.systemDir)),
                                             SYSTEM_DIR_CAPACITY);
        if (c.expected)
            EXPECT_EQ(path.value_or("<none>"), c.expected) << c.systemDir;
        else
            EXPECT_FALSE(path) << c.systemDir;
    }
}

// A failed or truncated read leaves the buffer as it was: its stale contents
// must not turn into a drive letter.
TEST(BrowserPath, NoPathWhenTheDirectoryCouldNotBeRead)
{
    char buffer[SYSTEM_DIR_CAPACITY] = "X:\\left over";
    EXPECT_FALSE(BrowserPathFromSystemDir(buffer, 0, SYSTEM_DIR_CAPACITY));
    // A length equal to the capacity leaves no room for the ending NUL, so it counts as truncated.
    EXPECT_FALSE(BrowserPathFromSystemDir(buffer, SYSTEM_DIR_CAPACITY, SYSTEM_DIR_CAPACITY));
    EXPECT_FALSE(BrowserPathFromSystemDir(buffer, 180, SYSTEM_DIR_CAPACITY));
    EXPECT_FALSE(BrowserPathFromSystemDir(nullptr, 20, SYSTEM_DIR_CAPACITY));
    // One less than the capacity is accepted, and the same text now gives a path: the refusals
    // above come from the length or the null pointer, not from the buffer.
    EXPECT_TRUE(BrowserPathFromSystemDir(buffer, SYSTEM_DIR_CAPACITY - 1, SYSTEM_DIR_CAPACITY));
}

}  // namespace
