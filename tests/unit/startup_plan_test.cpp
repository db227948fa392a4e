// Start-up after the first paint as an event stream: each event's answer is
// written down, and an action the stream does not end by hand ends at once.
#include "home/startup_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumora {
namespace {

std::string Name(StartupAction a)
{
    switch (a) {
    case StartupAction::None:
        return "-";
    case StartupAction::StartHelpers:
        return "helpers";
    case StartupAction::CreateSearchBox:
        return "search";
    case StartupAction::LoadControls:
        return "controls";
    case StartupAction::CreateDrawer:
        return "drawer";
    case StartupAction::AdoptPictures:
        return "pictures";
    case StartupAction::ShowMuteState:
        return "mute";
    case StartupAction::CreatePopup:
        return "popup";
    case StartupAction::CreateAddMenu:
        return "menu";
    case StartupAction::CreateBar:
        return "bar";
    case StartupAction::Finish:
        return "finish";
    case StartupAction::ReportFatal:
        return "fatal";
    }
    return "?";
}

// Events: P first paint, T tick, F force, X failure; after an action, d ends
// it, m ends it with more to do, and ( leaves it running until the next ).
// An action not followed by d, m or ( ends at once.
std::string Play(StartupPlan& plan, const std::string& events)
{
    std::string out;
    bool open = false;  // an action given and not yet ended
    for (char e : events) {
        StartupAction a = StartupAction::None;
        switch (e) {
        case 'P':
            plan.FirstPaint();
            continue;
        case 'd':
        case 'm':
            plan.Done(e == 'd');
            open = false;
            continue;
        case '(':
            open = false;  // stays running
            continue;
        case ')':
            plan.Done(true);
            continue;
        }
        if (open)
            plan.Done(true);
        switch (e) {
        case 'T':
            a = plan.Tick();
            break;
        case 'F':
            a = plan.Force();
            break;
        case 'X':
            a = plan.Fail(L"broken");
            break;
        }
        out += (out.empty() ? "" : " ") + Name(a);
        open = a != StartupAction::None && a != StartupAction::ReportFatal;
    }
    if (open)
        plan.Done(true);
    return out;
}

struct StreamCase {
    const char* name;
    StartupShape shape;
    const char* events;
    const char* expected;
    bool complete;
};

constexpr StartupShape FRAME{true, false};
constexpr StartupShape VIEW{false, false};
constexpr StartupShape FRAME_ONE_CORE{true, true};
constexpr StartupShape VIEW_ONE_CORE{false, true};

class StartupPlanStream : public testing::TestWithParam<StreamCase> {};

TEST_P(StartupPlanStream, AnswersEachEvent)
{
    const StreamCase& c = GetParam();
    StartupPlan plan(c.shape);
    EXPECT_EQ(Play(plan, c.events), c.expected);
    EXPECT_EQ(plan.IsComplete(), c.complete);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, StartupPlanStream,
    testing::Values(
        StreamCase{"FrameInOrder", FRAME, "PTTTTTTTTTT", "search controls drawer pictures mute popup menu bar finish -",
                   true},
        StreamCase{"NothingBeforeThePaint", FRAME, "TTPT", "- - search", false},
        StreamCase{"PicturesAndBarRepeatUntilDone", FRAME, "PTTTTmTmTTTTTmTT",
                   "search controls drawer pictures pictures pictures mute popup menu bar bar finish", true},
        StreamCase{"ViewWithoutFrame", VIEW, "PTTTTTTT", "search pictures mute popup menu finish -", true},
        // On one processor the helper threads start first of all after the paint.
        StreamCase{"OneCoreStartsTheHelpersFirst", FRAME_ONE_CORE, "TPTTTTTTTTTTT",
                   "- helpers search controls drawer pictures mute popup menu bar finish -", true},
        StreamCase{"OneCoreForcedBeforeThePaint", VIEW_ONE_CORE, "FFFFFFFF",
                   "helpers search pictures mute popup menu finish -", true},
        // A forced completion does not wait for the paint.
        StreamCase{"ForcedBeforeThePaint", VIEW, "FFFFFFF", "search pictures mute popup menu finish -", true},
        // Cut midway by a force, then by ticks again.
        StreamCase{"ForceCutsIntoTicks", FRAME, "PTTFFmFTTTTT",
                   "search controls drawer pictures pictures mute popup menu bar finish", true},
        // A message box inside the pop-up's step runs ticks and a force:
        // they get nothing, and the order goes on from where it stood.
        StreamCase{"NothingWhileAStepRuns", FRAME, "PTTTTTT(TTF)TTTT",
                   "search controls drawer pictures mute popup - - - menu bar finish -", true},
        // After a failure only its one report: ticks and forces get nothing,
        // a second failure is not reported again, and the running step's end changes nothing.
        StreamCase{"FailureEndsEverything", FRAME, "PTTTT(X)TFXT", "search controls drawer pictures fatal - - - -",
                   false},
        StreamCase{"FailureBeforeAnything", FRAME, "XPTF", "fatal - -", false}),
    [](const testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

TEST(StartupPlanTest, HelpersRunBesideTheFirstPaintFromTwoCoresOn)
{
    const struct {
        unsigned cores;
        bool beside;
    } cases[] = {{0, false}, {1, false}, {2, true}, {4, true}, {64, true}};
    for (const auto& c : cases)
        EXPECT_EQ(HelpersBesideFirstPaint(c.cores), c.beside) << c.cores;
}

TEST(StartupPlanTest, CountsTheCoresTheProcessMayRunOn)
{
    const struct {
        const char* name;
        std::vector<uint64_t> cores;
        uint64_t affinity;
        unsigned expected;
    } cases[] = {
        // A tablet's one core with two hardware threads is one core.
        {"OneCoreTwoThreads", {0b11}, 0b11, 1},
        {"TwoCoresTwoThreadsEach", {0b0011, 0b1100}, 0b1111, 2},
        {"TwoCores", {0b01, 0b10}, 0b11, 2},
        // Kept to some processors: only the cores they belong to.
        {"KeptToOneThreadOfEachCore", {0b0011, 0b1100}, 0b0101, 2},
        {"KeptToBothThreadsOfOneCore", {0b0011, 0b1100}, 0b0011, 1},
        {"KeptToOneProcessor", {0b01, 0b10}, 0b10, 1},
        {"SixtyFourthProcessor", {0xFFull << 56}, 1ull << 63, 1},
        // Without the system's list, or with one that names none of them,
        // each logical processor counts.
        {"NoList", {}, 0b1011, 3},
        {"ListReachesNone", {0b0100}, 0b0011, 2},
        {"NothingAtAll", {}, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CoresAllowed(c.cores, c.affinity), c.expected) << c.name;
}

TEST(StartupPlanTest, KeepsTheFirstFailure)
{
    StartupPlan plan(FRAME);
    EXPECT_EQ(plan.Fail(L"first"), StartupAction::ReportFatal);
    EXPECT_EQ(plan.Fail(L"second"), StartupAction::None);
    EXPECT_TRUE(plan.HasFailed());
    EXPECT_EQ(plan.Failure(), L"first");
}

}  // namespace
}  // namespace lumora
