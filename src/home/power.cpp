/*
 * Chooses a way to sleep from the machine's reported states and carries it out through IPower.
 */
#include "home/power.h"

namespace lumora {

SleepAction ChooseSleep(const SleepStates* states)
{
    if (!states || states->s1 || states->s2 || states->s3)
        return SleepAction::Suspend;
    return states->aoac ? SleepAction::DisplayOff : SleepAction::None;
}

void PutToSleep(IPower& power, void* window)
{
    SleepStates states;
    // A failed query passes null rather than the all-false defaults, which would choose None and
    // leave the machine awake.
    switch (ChooseSleep(power.GetSleepStates(states) ? &states : nullptr)) {
    case SleepAction::Suspend:
        power.Suspend();
        break;
    case SleepAction::DisplayOff:
        power.TurnDisplayOff(window);
        break;
    case SleepAction::None:
        break;
    }
}

}  // namespace lumora
