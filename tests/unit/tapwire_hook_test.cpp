// The keyboard hook's rules, fed with streams of key events as the system
// hands them to the hook procedure.
#include "hooklib/hook_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace tapwire;

namespace {

// A held key sends further down events. They differ from the first only in the previous-state
// flag, which a release carries as well.
enum class Phase { Down, Repeat, Up };

// One call of the hook: vk is passed as wParam, while scan and phase are packed into lParam. Many
// rows leave vk at 0 because those hot keys are recognised by scan code alone.
struct KeyEvent {
    uint8_t scan;
    uint16_t vk;
    Phase phase;
    int code = HOOK_CODE_ACTION;
};

// Packs an event as Windows does: repeat count 1 in the low word, the scan code from bit 16, the
// flags at the top. A first press of 0x59 gives 0x00590001.
int64_t MakeLParam(uint8_t scan, Phase phase)
{
    uint32_t bits = 1u | (uint32_t{scan} << 16);
    if (phase != Phase::Down)
        bits |= KEY_PREVIOUS_STATE;
    if (phase == Phase::Up)
        bits |= 0x80000000u;
    // Going through a signed 32-bit value makes a release negative, and widening it fills the
    // upper half with ones. The rules must therefore mask out the bits they want and not compare
    // the whole value.
    return static_cast<int32_t>(bits);
}

// Records what the rules ask of the platform; key state is set by the test.
class CRecordingEnv final : public IHookEnv {
public:
    void StartProgram(HotProgram program) override
    {
        m_actions.push_back(program == HotProgram::Browser ? "browser" : "osk");
    }
    void NotifyHost(int code) override { m_actions.push_back("notify " + std::to_string(code)); }
    // The two sets are kept apart so that a test can make them disagree and see which source the
    // rules asked for.
    bool IsKeyDown(uint16_t vk, KeySource source) override
    {
        ++m_nQueries;
        return (source == KeySource::Async ? m_asyncDown : m_down).count(vk) != 0;
    }
    // Like the other questions, this one is counted. Commands are not, so a test can require that
    // a key was handled without asking the platform anything.
    bool IsFocusThread() override
    {
        ++m_nQueries;
        return m_bFocusThread;
    }
    bool HasZoomWindow() override
    {
        ++m_nQueries;
        return m_bHasWindow;
    }
    bool IsZoomWindowVisible() override
    {
        ++m_nQueries;
        return m_bVisible;
    }
    // The new visibility is stored, so a later event in the same test sees the result of this one.
    // Toggle mode depends on that.
    void ShowZoomWindow(bool show) override
    {
        m_actions.push_back(show ? "show" : "hide");
        m_bVisible = show;
    }

    // Calls are kept in order, repeats included, so a test also fails on a doubled or misplaced
    // action.
    std::vector<std::string> m_actions;
    std::set<uint16_t> m_down;       // the calling thread's key state
    std::set<uint16_t> m_asyncDown;  // the physical key state
    // By default the hook runs on the focused program's thread and a hidden zoom window exists.
    // Tests change only what they are about.
    bool m_bFocusThread = true;
    bool m_bVisible = false;
    bool m_bHasWindow = true;
    int m_nQueries = 0;
};

constexpr uint16_t VK_A = 0x41;
constexpr uint16_t VK_F9 = 0x78;
constexpr uint8_t SCAN_A = 0x1E;
constexpr uint8_t SCAN_F10 = 0x44;

struct Stream {
    const char* name;
    std::vector<KeyEvent> events;
    std::vector<std::string> actions;
};

}  // namespace

// Keys that act on the previous-state flag skip the first press and act on repeats and on the
// release. Down, repeat, repeat, up on the browser key therefore starts it three times, and a
// plain tap once.
TEST(TapwireHotKeys, EventStreams)
{
    const std::vector<Stream> streams = {
        {"browser key tapped starts the browser once, on the release",
         {{0x59, 0, Phase::Down}, {0x59, 0, Phase::Up}},
         {"browser"}},
        {"browser key held starts it again at each repeat",
         {{0x59, 0, Phase::Down}, {0x59, 0, Phase::Repeat}, {0x59, 0, Phase::Repeat}, {0x59, 0, Phase::Up}},
         {"browser", "browser", "browser"}},
        {"osk key starts osk on every event",
         {{0x64, 0, Phase::Down},
          {0x64, 0, Phase::Up},
          {0x64, 0, Phase::Down},
          {0x64, 0, Phase::Repeat},
          {0x64, 0, Phase::Up}},
         {"osk", "osk", "osk", "osk", "osk"}},
        {"notify key: the first event after load is reported, then only releases and repeats",
         {{0x60, 0, Phase::Down},
          {0x60, 0, Phase::Up},
          {0x60, 0, Phase::Down},
          {0x60, 0, Phase::Up},
          {0x60, 0, Phase::Down},
          {0x60, 0, Phase::Repeat},
          {0x60, 0, Phase::Up}},
         {"notify 2", "notify 2", "notify 2", "notify 2", "notify 2"}},
        {"notify key seen first as a release is reported once",
         {{0x60, 0, Phase::Up}, {0x60, 0, Phase::Down}},
         {"notify 2"}},
        {"F10 is reported on the release and each repeat",
         {{SCAN_F10, VKEY_F10, Phase::Down}, {SCAN_F10, VKEY_F10, Phase::Repeat}, {SCAN_F10, VKEY_F10, Phase::Up}},
         {"notify 1", "notify 1"}},
        {"F10 is recognised by the low byte of wParam",
         {{SCAN_F10, 0x0179, Phase::Up}, {SCAN_F10, 0x0079, Phase::Up}},
         {"notify 1", "notify 1"}},
        {"a hot scan code with the F10 virtual key does both", {{0x64, VKEY_F10, Phase::Up}}, {"osk", "notify 1"}},
        {"codes other than HC_ACTION do nothing",
         {{0x59, 0, Phase::Up, 3},
          {0x60, 0, Phase::Down, 3},
          {0x64, 0, Phase::Down, 1},
          {SCAN_F10, VKEY_F10, Phase::Up, 3},
          {0x60, 0, Phase::Up}},
         {"notify 2"}},
        {"other keys do nothing",
         {{SCAN_A, VK_A, Phase::Down},
          {SCAN_A, VK_A, Phase::Up},
          {0x58, 0, Phase::Up},
          {0x61, 0, Phase::Up},
          {0x63, 0, Phase::Up},
          {0x65, 0, Phase::Up}},
         {}},
    };
    for (const Stream& s : streams) {
        SCOPED_TRACE(s.name);
        CRecordingEnv env;
        // Starts at 0 for each stream, as after loading. The first event of the notify key, a
        // press or a release, is reported and sets it; after that a plain press is silent.
        int32_t notifyKeySeen = 0;
        for (const KeyEvent& e : s.events) {
            // Hot keys never swallow the key: the program still receives it.
            EXPECT_FALSE(RunKeyboardHook(e.code, e.vk, MakeLParam(e.scan, e.phase), notifyKeySeen, {}, env));
        }
        EXPECT_EQ(env.m_actions, s.actions);
        // The trigger settings passed in are empty and so disarmed, and hot keys are decided from
        // the arguments alone. No stream may cost a single question.
        EXPECT_EQ(env.m_nQueries, 0);
    }
}

TEST(TapwireHotKeys, NotifyKeyFlagIsSharedState)
{
    // Another process already handled the key's first event.
    CRecordingEnv env;
    int32_t notifyKeySeen = 1;
    // With the flag already set, a first press counts as an ordinary press and is not reported.
    EXPECT_FALSE(RunKeyboardHook(0, 0, MakeLParam(0x60, Phase::Down), notifyKeySeen, {}, env));
    EXPECT_TRUE(env.m_actions.empty());

    notifyKeySeen = 0;
    EXPECT_FALSE(RunKeyboardHook(0, 0, MakeLParam(0x60, Phase::Down), notifyKeySeen, {}, env));
    // The rules write the flag through the reference, which is how the next caller learns that the
    // first event is over.
    EXPECT_EQ(notifyKeySeen, 1);
}

TEST(TapwireHotKeys, UnmatchedKeyAsksNothingOfThePlatform)
{
    CRecordingEnv env;
    int32_t notifyKeySeen = 0;
    ZoomTriggerSettings disarmed;
    disarmed.nKey = VK_A;  // even the trigger key, while the trigger is off
    // The trigger key is reported as down, so only the disarmed setting can keep the rules from
    // acting on it.
    env.m_down = {VK_A};
    for (Phase phase : {Phase::Down, Phase::Repeat, Phase::Up})
        EXPECT_FALSE(RunKeyboardHook(0, VK_A, MakeLParam(SCAN_A, phase), notifyKeySeen, disarmed, env));
    // The hook sees every key event, so an ordinary key should end without any platform call.
    EXPECT_EQ(env.m_nQueries, 0);
    EXPECT_TRUE(env.m_actions.empty());
    EXPECT_EQ(notifyKeySeen, 0);
}

namespace {

// What one event finds and causes. bDiscard is the hook's result: true means that the program does
// not receive the key.
struct TriggerStep {
    std::set<uint16_t> down;  // key state seen by this event
    bool bDiscard;
    std::vector<std::string> actions;
};

// Ctrl+F9, armed.
ZoomTriggerSettings CtrlF9(bool toggle)
{
    ZoomTriggerSettings zoom;
    zoom.bEnabled = true;
    zoom.nKey = VK_F9;
    // Both parts are needed: neither Ctrl nor F9 alone is the combination.
    zoom.nModifiers = ZOOM_MOD_CTRL;
    zoom.bToggle = toggle;
    return zoom;
}

// Sends the same press of A at each step and varies only the key state. The trigger looks at which
// keys are down and not at which key the event is for. One environment serves all steps, so the
// window's visibility carries over.
void RunTriggerSteps(bool toggle, const std::vector<TriggerStep>& steps)
{
    const ZoomTriggerSettings zoom = CtrlF9(toggle);
    CRecordingEnv env;
    int32_t notifyKeySeen = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        // Only the record is cleared, so each step is compared with its own actions while the
        // window stays as it was.
        env.m_actions.clear();
        env.m_down = steps[i].down;
        EXPECT_EQ(RunKeyboardHook(0, VK_A, MakeLParam(SCAN_A, Phase::Down), notifyKeySeen, zoom, env),
                  steps[i].bDiscard);
        EXPECT_EQ(env.m_actions, steps[i].actions);
    }
}

}  // namespace

TEST(TapwireZoomTrigger, HoldModeShowsWhileHeldAndHidesOnTheFirstEventAfter)
{
    // The rules ask to show or hide on each event without checking whether the window is already
    // in that state, hence the repeated "show" and "hide". Letting go of Ctrl alone ends the hold,
    // and that event reaches the program again.
    RunTriggerSteps(false, {
                               {{}, false, {"hide"}},
                               {{VKEY_CONTROL}, false, {"hide"}},
                               {{VKEY_CONTROL, VK_F9}, true, {"show"}},
                               {{VKEY_CONTROL, VK_F9}, true, {"show"}},
                               {{VKEY_CONTROL, VK_F9, VK_A}, true, {"show"}},
                               {{VK_F9}, false, {"hide"}},
                               {{}, false, {"hide"}},
                           });
}

TEST(TapwireZoomTrigger, ToggleModeFlipsOnEveryEventThatFindsTheCombination)
{
    // Events without the combination leave the window alone, so it stays shown after the third
    // step and the last one hides it. Auto-repeat flips it as well, because each repeat is one
    // more event.
    RunTriggerSteps(true, {
                              {{}, false, {}},
                              {{VKEY_CONTROL, VK_F9}, true, {"show"}},
                              {{VKEY_CONTROL, VK_F9}, true, {"hide"}},
                              {{VKEY_CONTROL, VK_F9}, true, {"show"}},
                              {{VK_F9}, false, {}},
                              {{}, false, {}},
                              {{VKEY_CONTROL, VK_F9}, true, {"hide"}},
                          });
}

TEST(TapwireZoomTrigger, HotKeysActBeforeTheTriggerSwallowsTheEvent)
{
    ZoomTriggerSettings zoom;
    zoom.bEnabled = true;
    // No modifier is set, so F9 alone completes the combination.
    zoom.nKey = VK_F9;
    CRecordingEnv env;
    env.m_down = {VK_F9};
    int32_t notifyKeySeen = 0;
    EXPECT_TRUE(RunKeyboardHook(0, 0, MakeLParam(0x64, Phase::Down), notifyKeySeen, zoom, env));
    // The event is swallowed, yet its hot key has already acted. Testing the trigger first and
    // returning at once would lose the "osk" action.
    EXPECT_EQ(env.m_actions, (std::vector<std::string>{"osk", "show"}));
}

TEST(TapwireZoomTrigger, WithoutAZoomWindowTheTriggerIsAnOrdinaryKey)
{
    for (bool toggle : {false, true}) {
        const ZoomTriggerSettings zoom = CtrlF9(toggle);
        CRecordingEnv env;
        env.m_bHasWindow = false;
        int32_t notifyKeySeen = 0;
        // Both key states matter: the first would otherwise show the window and swallow the key,
        // and the second would ask to hide it in hold mode.
        for (const std::set<uint16_t>& down : {std::set<uint16_t>{VKEY_CONTROL, VK_F9}, std::set<uint16_t>{}}) {
            env.m_down = down;
            EXPECT_FALSE(RunKeyboardHook(0, VK_F9, MakeLParam(0x43, Phase::Down), notifyKeySeen, zoom, env)) << toggle;
        }
        // Neither shown nor hidden, so the mouse is never slowed either.
        EXPECT_TRUE(env.m_actions.empty()) << toggle;
    }
}

TEST(TapwireZoomTrigger, ModifierMasks)
{
    struct Row {
        uint16_t mask;
        std::set<uint16_t> down;
        bool bExpected;
    };
    // Every modifier named in the mask must be down, while further ones do no harm: Ctrl with
    // Shift still satisfies a mask of Ctrl. An empty mask is satisfied at once, which allows a
    // trigger without modifiers.
    const Row rows[] = {
        {0, {}, true},
        {ZOOM_MOD_CTRL, {VKEY_CONTROL}, true},
        {ZOOM_MOD_CTRL, {VKEY_CONTROL, VKEY_SHIFT}, true},
        {ZOOM_MOD_CTRL, {VKEY_SHIFT}, false},
        {ZOOM_MOD_CTRL, {}, false},
        {ZOOM_MOD_SHIFT, {VKEY_SHIFT}, true},
        {ZOOM_MOD_ALT, {VKEY_CONTROL, VKEY_SHIFT}, false},
        {ZOOM_MOD_SHIFT | ZOOM_MOD_CTRL | ZOOM_MOD_ALT, {VKEY_SHIFT, VKEY_CONTROL, VKEY_MENU}, true},
        {ZOOM_MOD_SHIFT | ZOOM_MOD_CTRL | ZOOM_MOD_ALT, {VKEY_SHIFT, VKEY_CONTROL}, false},
        {0xFFF8, {}, true},  // bits outside the three modifiers are ignored
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("mask " + std::to_string(r.mask) + ", " + std::to_string(r.down.size()) + " keys down");
        CRecordingEnv env;
        env.m_down = r.down;
        EXPECT_EQ(ModifiersDown(r.mask, env), r.bExpected);
    }
}

TEST(TapwireZoomTrigger, OnAnotherThreadThanTheFocusedProgramsThePhysicalStateCounts)
{
    // Called on the host's thread for a program of the other bitness, the
    // host thread's own key state knows nothing of the keys typed.
    struct Row {
        const char* name;
        bool bToggle;
        bool bFocusThread;
        std::set<uint16_t> threadDown;
        std::set<uint16_t> asyncDown;
        bool bDiscard;
        std::vector<std::string> actions;
    };
    // Rows put this combination in one set and something else in the other, so the outcome tells
    // which state was read.
    const std::set<uint16_t> combo{VKEY_CONTROL, VK_F9};
    const Row rows[] = {
        {"in the program: its own state shows", false, true, combo, {}, true, {"show"}},
        {"in the program: the physical state is not asked", false, true, {}, combo, false, {"hide"}},
        {"on the host's thread: the physical state shows", false, false, {}, combo, true, {"show"}},
        {"on the host's thread: another key while held keeps it shown",
         false,
         false,
         {},
         {VKEY_CONTROL, VK_F9, VK_A},
         true,
         {"show"}},
        {"on the host's thread: released hides", false, false, combo, {VK_F9}, false, {"hide"}},
        {"on the host's thread, toggle mode: flips", true, false, {}, combo, true, {"show"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CRecordingEnv env;
        // This answer picks the source: the thread's own state on the focused thread, the physical
        // state elsewhere. In the "released hides" row the thread still believes in Ctrl+F9, but
        // only F9 is physically down, so the window is hidden.
        env.m_bFocusThread = r.bFocusThread;
        env.m_down = r.threadDown;
        env.m_asyncDown = r.asyncDown;
        int32_t notifyKeySeen = 0;
        EXPECT_EQ(RunKeyboardHook(0, VK_A, MakeLParam(SCAN_A, Phase::Down), notifyKeySeen, CtrlF9(r.bToggle), env),
                  r.bDiscard);
        EXPECT_EQ(env.m_actions, r.actions);
    }
}

TEST(TapwireZoomTrigger, HoldReleasedOnTheWindowsTimer)
{
    // Only a window the hold trigger shows is hidden on the timer: the host's
    // own TWShowZoomWindow(TRUE) and toggle mode keep theirs.
    struct Row {
        const char* name;
        bool bToggle;
        bool bEnabled;
        bool bHeld;
        std::set<uint16_t> asyncDown;
        bool bReleased;
    };
    // A release needs four things together: the trigger armed, hold mode, a window shown by the
    // hold, and the combination no longer physically complete. One modifier let go is enough for
    // the last.
    const Row rows[] = {
        {"held, keys up", false, true, true, {}, true},
        {"held, modifier released", false, true, true, {VK_F9}, true},
        {"held, keys down", false, true, true, {VKEY_CONTROL, VK_F9}, false},
        {"shown by the host", false, true, false, {}, false},
        {"toggle mode", true, true, true, {}, false},
        {"disarmed", false, false, true, {}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CRecordingEnv env;
        env.m_down = {VKEY_CONTROL, VK_F9};  // the host thread's state is never asked
        env.m_asyncDown = r.asyncDown;
        ZoomTriggerSettings zoom = CtrlF9(r.bToggle);
        zoom.bEnabled = r.bEnabled;
        EXPECT_EQ(HoldTriggerReleased(zoom, r.bHeld, env), r.bReleased);
    }
}

// The first tick that finds the keys up starts the wait, and the window is hidden once the full
// grace has passed since then. A tick that finds them down cancels the wait, so a brief gap does
// not make the window flicker.
TEST(TapwireZoomTrigger, HoldReleaseWatchWaitsOutTheGraceOnEveryTick)
{
    struct Step {
        bool bReleased;
        uint32_t nNow;
        bool bHide;
    };
    struct Row {
        const char* name;
        std::vector<Step> steps;
    };
    const uint32_t grace = HOLD_RELEASE_GRACE_MS;
    // In the second row the wait restarts at 300, so 100 + grace is still 200 ms short and 300 +
    // grace is the first tick to hide. The last row needs the elapsed time taken as an unsigned
    // difference, which stays right when the tick count passes zero.
    const Row rows[] = {
        {"up for the grace", {{true, 100, false}, {true, 100 + grace - 1, false}, {true, 100 + grace, true}}},
        {"down again in between starts over",
         {{true, 100, false},
          {false, 200, false},
          {true, 300, false},
          {true, 100 + grace, false},
          {true, 300 + grace, true}}},
        {"never up", {{false, 0, false}, {false, 5 * grace, false}}},
        {"across the tick count's wrap", {{true, 0xFFFFFF00u, false}, {true, 0xFFFFFF00u + grace, true}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A new watch for each row, as one left over would still hold the earlier row's start
        // time.
        CHoldReleaseWatch watch;
        for (size_t i = 0; i < r.steps.size(); ++i)
            EXPECT_EQ(watch.Tick(r.steps[i].bReleased, r.steps[i].nNow), r.steps[i].bHide) << "step " << i;
    }
    CHoldReleaseWatch watch;
    // Without the reset below, the next tick would hide the window, since grace - 0 is the full
    // wait. After it, that tick only starts a new wait, which ends at 2 * grace.
    EXPECT_FALSE(watch.Tick(true, 0));
    watch.Reset();  // shown again: the time up before does not count
    EXPECT_FALSE(watch.Tick(true, grace));
    EXPECT_TRUE(watch.Tick(true, 2 * grace));
}
