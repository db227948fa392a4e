// A writer killed at any moment leaves either the old or the new file.
#include "framework/ini_store.h"
#include "home/config.h"
#include "ini_test_util.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace lumora {
namespace {

class IniCrashTest : public test::ScratchDir {};

std::vector<IconRecord> Page(const std::wstring& tag)
{
    std::vector<IconRecord> icons;
    for (int i = 0; i < 24; ++i)
        icons.push_back({tag + std::to_wstring(i) + L".png", L"\u5E94\u7528 " + tag + std::to_wstring(i),
                         L"C:\\Programs\\" + tag + L".exe", L"--page " + std::to_wstring(i), i % 3 == 0});
    return icons;
}

TEST_F(IniCrashTest, KilledWriterLeavesOldOrNewFile)
{
    const std::filesystem::path file = File("IconConfig.ini");
    const std::vector<IconRecord> a = Page(L"alpha"), b = Page(L"beta");
    // The two complete files the writer alternates between.
    ASSERT_TRUE(SaveDesktopPage(file, 0, &b));
    const std::string bytesB = test::ReadBytes(file);
    ASSERT_TRUE(SaveDesktopPage(file, 0, &a));
    const std::string bytesA = test::ReadBytes(file);
    ASSERT_NE(bytesA, bytesB);

    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> delayUs(0, 15000);
    std::uniform_int_distribution<int> savesFirst(0, 1);
    int seenA = 0, seenB = 0;
    for (int round = 0; round < 120; ++round) {
        // The writer reports each save that landed, so that the kill comes
        // after none or one of them whatever the machine's load.
        int done[2];
        ASSERT_EQ(pipe(done), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(done[0]);
            for (bool toB = test::ReadBytes(file) == bytesA;; toB = !toB) {
                if (!SaveDesktopPage(file, 0, toB ? &b : &a))
                    _exit(2);
                if (write(done[1], "s", 1) != 1)
                    _exit(3);
            }
        }
        close(done[1]);
        char landed = 0;
        for (int k = savesFirst(random); k > 0; --k)
            ASSERT_EQ(read(done[0], &landed, 1), 1);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(done[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed on its own in round " << round;

        const std::string now = test::ReadBytes(file);
        ASSERT_TRUE(now == bytesA || now == bytesB) << "round " << round << ": " << now.size() << " bytes";
        ++(now == bytesA ? seenA : seenB);
        // A kill between creating and renaming the temporary file leaves it
        // behind; the next start removes it, and nothing else ever appears.
        IniStore::RemoveStaleTemporaries(file);
        ASSERT_EQ(std::distance(std::filesystem::directory_iterator(m_dir), {}), 1) << "round " << round;
    }
    // Both outcomes occurred, so kills landed between saves, not only before the first.
    EXPECT_GT(seenA, 0);
    EXPECT_GT(seenB, 0);
}

}  // namespace
}  // namespace lumora
