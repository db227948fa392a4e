// What the library does around the hook: which file a hot key starts, the
// host window's message filter, and the mouse left slowed by a host that died.
#include "hooklib/host_rules.h"
#include "hooklib/launch_paths.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

using namespace tapwire;

TEST(TapwireLaunchPaths, OnScreenKeyboardFromTheNativeSystemFolder)
{
    struct Row {
        const char* name;
        bool bWow64;
        const wchar_t* systemDir;
        const wchar_t* windowsDir;
        std::wstring expected;
    };
    // Under WOW64 the plain system folder won't do: Windows redirects a 32-bit process from
    // System32 to SysWOW64, and Sysnative is the alias that leads past it. The path in those rows
    // is therefore built on windowsDir, and the third row shows that a folder already ending in a
    // backslash gets no second one.
    const Row rows[] = {
        {"native process", false, L"C:\\Windows\\system32", L"C:\\Windows", L"C:\\Windows\\system32\\osk.exe"},
        {"32-bit process on a 64-bit system", true, L"C:\\Windows\\SysWOW64", L"C:\\Windows",
         L"C:\\Windows\\Sysnative\\osk.exe"},
        {"folder ending in a backslash", true, L"D:\\SysWOW64", L"D:\\", L"D:\\Sysnative\\osk.exe"},
        {"system folder unknown: nothing", false, L"", L"C:\\Windows", L""},
        {"Windows folder unknown under WOW64: nothing, not SysWOW64", true, L"C:\\Windows\\SysWOW64", L"", L""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(std::wstring(OskPath(r.bWow64, r.systemDir, r.windowsDir).szText), r.expected);
    }
    // A folder too long for the path gives none, never a cut one.
    const std::wstring deep = L"C:\\" + std::wstring(LAUNCH_PATH_CAPACITY - 10, L'a');
    // deep has 3 + LAUNCH_PATH_CAPACITY - 10 characters, so it would fit by itself; the 8 of
    // \osk.exe bring it to LAUNCH_PATH_CAPACITY + 1, and the join must fail as a whole.
    EXPECT_TRUE(OskPath(false, deep.c_str(), L"C:\\Windows").IsEmpty());
    EXPECT_TRUE(OskPath(true, L"C:\\Windows\\SysWOW64", nullptr).IsEmpty());
}

TEST(TapwireLaunchPaths, BrowserFromItsRegisteredPathOrByName)
{
    struct Row {
        const char* name;
        const wchar_t* registered;  // nullptr: no App Paths entry
        std::wstring expected;
    };
    const std::wstring ie = L"C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE";
    // Blanks and an enclosing pair of quotes come off first; what is left must be a full path,
    // with a drive and backslash or a network path. The other rows fall back to the bare name. The
    // last one begins with a quote but has text after the closing quote, so it is no quoted path.
    const Row rows[] = {
        {"registered", L"C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE", ie},
        {"registered with quotes", L"\"C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE\"", ie},
        {"registered with blanks round it", L"  \"C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE\" ", ie},
        {"network path", L"\\\\server\\apps\\iexplore.exe", L"\\\\server\\apps\\iexplore.exe"},
        {"absent", nullptr, L"IEXPLORE"},
        {"empty", L"", L"IEXPLORE"},
        {"relative: searched like a name, so the name", L"iexplore.exe", L"IEXPLORE"},
        {"drive-relative", L"C:iexplore.exe", L"IEXPLORE"},
        {"a command line, not a path", L"\"C:\\ie.exe\" -nohome", L"IEXPLORE"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(std::wstring(BrowserPath(r.registered).szText), r.expected);
    }
    const std::wstring tooLong = L"C:\\" + std::wstring(LAUNCH_PATH_CAPACITY, L'a');
    EXPECT_EQ(std::wstring(BrowserPath(tooLong.c_str()).szText), L"IEXPLORE");
}

namespace {

// Plays the system's message filter: two flags say which filters exist, and each Allow call is
// logged as text in call order, so one vector comparison checks the kind of filter, the message
// and the number of calls.
class CRecordingFilter final : public IMessageFilter {
public:
    CRecordingFilter(bool window, bool process) : m_bWindow(window), m_bProcess(process) {}
    bool HasWindowFilter() override { return m_bWindow; }
    void AllowForWindow(uint32_t message) override { m_calls.push_back("window " + std::to_string(message)); }
    bool HasProcessFilter() override { return m_bProcess; }
    void AllowForProcess(uint32_t message) override { m_calls.push_back("process " + std::to_string(message)); }

    bool m_bWindow;
    bool m_bProcess;
    std::vector<std::string> m_calls;
};

}  // namespace

TEST(TapwireMessageFilter, NotificationsAllowedAsNarrowlyAsTheSystemCan)
{
    struct Row {
        const char* name;
        bool bWindow;
        bool bProcess;
        std::vector<std::string> calls;
    };
    // With both filters present the process-wide one must stay untouched, since it would open the
    // message to the process's other windows too. The whole list is compared, so an extra call
    // fails the row.
    const Row rows[] = {
        {"7 and later: the host window only", true, true, {"window 769"}},
        {"Vista: the process", false, true, {"process 769"}},
        {"XP: no filter, nothing to do", false, false, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CRecordingFilter filter(r.bWindow, r.bProcess);
        LetNotificationsThrough(filter);
        EXPECT_EQ(filter.m_calls, r.calls);
    }
}

TEST(TapwireMouseRepair, OnlySlowedValuesWithNothingSavedAreRepaired)
{
    EXPECT_TRUE(MouseLeftSlowed(false, MOUSE_SLOWED));
    EXPECT_FALSE(MouseLeftSlowed(true, MOUSE_SLOWED));  // a window shows, and restores them itself
    EXPECT_FALSE(MouseLeftSlowed(false, MOUSE_DEFAULTS));
    // Neither the slowed values nor the defaults: these may be the user's own, so they are left
    // alone.
    EXPECT_FALSE(MouseLeftSlowed(false, {0, 0, 1}));
}

TEST(TapwireMouseRepair, ProfileValues)
{
    struct Row {
        const wchar_t* text;
        int expected;
    };
    // Blanks round the number are accepted, but the sign must touch its digits and nothing else
    // may follow them. 0 and -1 are real values and do not turn into the default; text without a
    // number, a null, and 99999999999, which does not fit 32 bits, give the 7 passed as default.
    const Row rows[] = {
        {L"6", 6}, {L"10", 10}, {L"0", 0},  {L" 2 ", 2}, {L"-1", -1},         {nullptr, 7},
        {L"", 7},  {L"x", 7},   {L"1x", 7}, {L"- 1", 7}, {L"99999999999", 7},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text ? std::string(r.text, r.text + std::wcslen(r.text)) : std::string("(none)"));
        EXPECT_EQ(ProfileMouseValue(r.text, 7), r.expected);
    }
}
