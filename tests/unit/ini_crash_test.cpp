// A writer killed at each step of a save leaves what ini_kill_points.h says.
// Each kill forks a writer that kills itself with SIGKILL as it passes its step.
#include "framework/codepage.h"
#include "framework/ini_store.h"
#include "ini_kill_points.h"
#include "ini_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lumora {
namespace {

using test::Step;
using test::WriterRun;

// Set in a forked writer only, before it saves: where it reports each step
// and the step it dies at.
int s_nTrailFd = -1;
int s_nKillAt = test::kNoKill;

// Sets K of [S] to whichever of `values` it is not, in a forked writer that
// kills itself as it passes `killAt`.
WriterRun RunWriter(const std::filesystem::path& file, const std::wstring (&values)[2], int killAt)
{
    WriterRun run;
    int trail[2];
    if (pipe(trail) != 0)
        return run;
    const pid_t child = fork();
    if (child == 0) {
        close(trail[0]);
        s_nTrailFd = trail[1];
        s_nKillAt = killAt;
        IniStore::SetSaveStepHookForTests([](Step step) {
            const char c = static_cast<char>(step);
            if (write(s_nTrailFd, &c, 1) != 1)
                _exit(3);
            if (static_cast<int>(step) == s_nKillAt)
                raise(SIGKILL);
        });
        IniStore ini(file);
        ini.SetString(L"S", L"K", values[ini.GetString(L"S", L"K") == values[0]]);
        _exit(ini.Save() ? 0 : 1);
    }
    close(trail[1]);
    char c = 0;
    while (child > 0 && read(trail[0], &c, 1) == 1)
        run.trail.push_back(static_cast<Step>(c));
    close(trail[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        run.ended = "no writer";
    else if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        run.killed = true;
    else if (WIFSIGNALED(status))
        run.ended = "signal " + std::to_string(WTERMSIG(status));
    else
        run.ended = WEXITSTATUS(status) == 0 ? "saved" : "the save failed";
    return run;
}

// Makes a folder refuse new files while its files stay writable: file modes
// do not bind root, the immutable mark does. Undone when it goes.
class RefusingFolder {
public:
    explicit RefusingFolder(const std::filesystem::path& dir) : m_dir(dir)
    {
        if (geteuid() != 0) {
            std::filesystem::permissions(dir,
                                         std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                             std::filesystem::perms::others_write,
                                         std::filesystem::perm_options::remove);
        } else {
            SetImmutable(true);
        }
        // Refused for real, or this machine cannot here.
        const std::filesystem::path probe = dir / "probe";
        const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        m_bRefuses = fd < 0;
        if (fd >= 0) {
            close(fd);
            unlink(probe.c_str());
        }
    }
    ~RefusingFolder()
    {
        if (geteuid() != 0)
            std::filesystem::permissions(m_dir, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add);
        else
            SetImmutable(false);
    }
    bool Refuses() const { return m_bRefuses; }

private:
    void SetImmutable(bool on) const
    {
        const int fd = open(m_dir.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        if (fd >= 0)
            close(fd);
    }

    std::filesystem::path m_dir;
    bool m_bRefuses = false;
};

class IniKillTest : public test::ScratchDir {
protected:
    void KillAtEveryStep(const std::vector<test::KillPoint>& table)
    {
        const std::filesystem::path file = File("IconConfig.ini");
        // A line after K, so that a shorter file cut too late shows the old tail.
        const std::wstring values[2] = {L"1", L"C:\\Programs\\" + std::wstring(40, L'x') + L".exe"};
        const auto bytesWith = [](const std::wstring& value) {
            return "[S]\r\nA=1\r\nK=" + ToGbk(value) + "\r\nZ=9\r\n";
        };
        test::KillAtEveryStep(table, file, {bytesWith(values[0]), bytesWith(values[1])},
                              [&](int killAt) { return RunWriter(file, values, killAt); });
    }
};

TEST_F(IniKillTest, AKillAtAnyStepOfTheReplaceLeavesTheOldOrTheNewFile)
{
    KillAtEveryStep(test::kReplaceKillPoints);
}

TEST_F(IniKillTest, AKillAtAnyStepOfTheWriteInPlaceLeavesWhatThatStepPromises)
{
    test::WriteBytes(File("IconConfig.ini"), "");
    const RefusingFolder refusing(m_dir);
    if (!refusing.Refuses())
        GTEST_SKIP() << "no folder here can refuse new files";
    KillAtEveryStep(test::kInPlaceKillPoints);
}

}  // namespace
}  // namespace lumora
