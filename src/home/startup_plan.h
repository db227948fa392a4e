#pragma once
// What start-up does once the home page has painted, in order, as one machine:
// events in (the first paint, a timer tick, a forced completion, a failure),
// one action out per event, which the windows carry out and report back.
// One action runs at a time: a tick that comes while one runs (inside a
// message box's own loop) gets nothing, so a step is never entered twice and
// the order never goes back. After a failure nothing follows but its report.
#include <cstdint>
#include <string>
#include <vector>

namespace lumora {

enum class StartupAction {
    None,             // nothing now
    StartHelpers,     // the helper threads held back for the first paint
    CreateSearchBox,  // the hidden search box and its font
    LoadControls,     // the common controls, before the first dialog
    CreateDrawer,     // the drawer, closed, with its handle
    AdoptPictures,    // again until every picture is in place
    ShowMuteState,    // the speakers' mute state, if the mixer has answered
    CreatePopup,      // the volume and brightness pop-up
    CreateAddMenu,    // the add/delete menu
    CreateBar,        // the drawer's bar, again until it is made
    Finish,           // start-up is over: the pages beside the shown one may build
    ReportFatal,      // Failure() ends the program; nothing follows
};

// Which steps a start-up has.
struct StartupShape {
    // The frame's part: the common controls, the drawer and its bar.
    bool drawer = false;
    // The helper threads (the picture worker, the mixer's read) wait for the
    // first paint instead of running beside it.
    bool helpersAfterPaint = false;
};

// The processor cores the process may run on: those of `coreMasks` (the
// logical processors of each core, as bits) that `affinity` reaches. The two
// hardware threads of one core share its units and count once. Without the
// cores' list, or when it reaches none of `affinity`, each logical
// processor counts.
unsigned CoresAllowed(const std::vector<uint64_t>& coreMasks, uint64_t affinity);

// Whether the helper threads run beside the first paint: a second core
// takes what the paint does not wait for, while on a lone one they would
// only be split with it.
bool HelpersBesideFirstPaint(unsigned cores);

class StartupPlan {
public:
    StartupPlan() = default;
    explicit StartupPlan(StartupShape shape) : m_shape(shape) {}

    // The home page has painted; ticks act from now on.
    void FirstPaint() { m_bPainted = true; }
    // The next action between messages, or None.
    StartupAction Tick();
    // The next action towards the end, whatever has painted; None once
    // complete, failed, or while an action runs. Actions given here wait
    // for what they need rather than come back later.
    StartupAction Force();
    // A failure: ReportFatal the first time, None after.
    StartupAction Fail(const std::wstring& message);
    // The action last given is over; `finished` false for one that is to
    // be given again (the pictures, the bar).
    void Done(bool finished = true);

    bool IsComplete() const { return m_step == Step::Complete; }
    bool HasFailed() const { return !m_strFailure.empty(); }
    bool IsRunning() const { return m_bRunning; }
    const std::wstring& Failure() const { return m_strFailure; }

private:
    enum class Step { Helpers, SearchBox, Controls, Drawer, Pictures, Mute, Popup, AddMenu, Bar, Finish, Complete };
    StartupAction Next();
    bool Has(Step step) const;

    StartupShape m_shape;
    Step m_step = Step::Helpers;
    bool m_bPainted = false;
    bool m_bRunning = false;
    std::wstring m_strFailure;
};

}  // namespace lumora
