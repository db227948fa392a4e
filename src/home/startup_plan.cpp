/*
 * Steps through start-up one action at a time, and separately counts the cores that decide whether
 * helpers run beside the first paint. Tick and Force both go through Next, which marks an action
 * as running; Done must follow before another is given. A failure stops the sequence for good.
 */
#include "home/startup_plan.h"

namespace lumora {

namespace {

// Indexed by Step, so the two must keep the same order; Complete has no entry, and Next returns
// before looking it up.
constexpr StartupAction ACTIONS[] = {
    StartupAction::StartHelpers, StartupAction::CreateSearchBox, StartupAction::LoadControls,
    StartupAction::CreateDrawer, StartupAction::AdoptPictures,   StartupAction::ShowMuteState,
    StartupAction::CreatePopup,  StartupAction::CreateAddMenu,   StartupAction::CreateBar,
    StartupAction::Finish,
};

}  // namespace

unsigned CoresAllowed(const std::vector<uint64_t>& coreMasks, uint64_t affinity)
{
    unsigned cores = 0;
    for (const uint64_t core : coreMasks) {
        // Masks 0011 and 1100 with affinity 0111 count two cores, though three logical processors
        // are allowed.
        if (core & affinity)
            ++cores;
    }
    if (cores > 0)
        return cores;
    // Each pass clears the lowest set bit: 1100 becomes 1000, then 0, which counts two.
    for (; affinity; affinity &= affinity - 1)
        ++cores;
    return cores;
}

bool HelpersBesideFirstPaint(unsigned cores)
{
    return cores >= 2;
}

bool StartupPlan::Has(Step step) const
{
    switch (step) {
    case Step::Helpers:
        return m_shape.helpersAfterPaint;
    case Step::Controls:
    case Step::Drawer:
    case Step::Bar:
        return m_shape.drawer;
    default:
        return true;
    }
}

StartupAction StartupPlan::Next()
{
    if (HasFailed() || m_bRunning)
        return StartupAction::None;
    // A new plan stands at Helpers, which its shape may lack, so skipping is needed here as well
    // as in Done.
    while (m_step != Step::Complete && !Has(m_step))
        m_step = static_cast<Step>(static_cast<int>(m_step) + 1);
    if (m_step == Step::Complete)
        return StartupAction::None;
    m_bRunning = true;
    return ACTIONS[static_cast<int>(m_step)];
}

StartupAction StartupPlan::Tick()
{
    if (!m_bPainted)
        return StartupAction::None;
    return Next();
}

StartupAction StartupPlan::Force()
{
    return Next();
}

StartupAction StartupPlan::Fail(const std::wstring& message)
{
    if (HasFailed())
        return StartupAction::None;
    // A failure without words would read as no failure.
    m_strFailure = message.empty() ? L" " : message;
    return StartupAction::ReportFatal;
}

void StartupPlan::Done(bool finished)
{
    if (!m_bRunning)
        return;
    m_bRunning = false;
    // An unfinished step stays current, so the next Tick or Force gives the same action again.
    if (finished && !HasFailed() && m_step != Step::Complete)
        m_step = static_cast<Step>(static_cast<int>(m_step) + 1);
    if (m_step != Step::Complete && !HasFailed()) {
        // Skip what this start-up does not have, so Complete shows at once.
        while (m_step != Step::Complete && !Has(m_step))
            m_step = static_cast<Step>(static_cast<int>(m_step) + 1);
    }
}

}  // namespace lumora
