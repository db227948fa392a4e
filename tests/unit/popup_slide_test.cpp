/*
 * Drives PopupSlide tick by tick, with no window or timer, and compares the left edge after each
 * move with a written-down path. Open places the pop-up just past the page's right edge, Tick
 * moves it 60 to the left until it arrives, and after Close the same Tick moves it back out until
 * it is gone.
 */
#include "status/popup_slide.h"

#include <gtest/gtest.h>

#include <vector>

using namespace lumora;

namespace {

std::vector<int> SlideIn(int pressX, int pageWidth, int width)
{
    PopupSlide slide;
    slide.Open({pressX, 10}, pageWidth, 40, width, 20);
    EXPECT_EQ(slide.m_rcPopup, (Rect{pageWidth, 42, pageWidth + width, 62}));
    std::vector<int> lefts;
    // The bound turns a slide that never arrives into a failure instead of a hang; the longest
    // path here takes 14 ticks.
    for (int tick = 0; tick < 100; tick++) {
        const PopupSlide::Step step = slide.Tick(pageWidth, width);
        EXPECT_EQ(slide.m_rcPopup.right - slide.m_rcPopup.left, width);
        lefts.push_back(slide.m_rcPopup.left);
        if (step == PopupSlide::Step::Arrived)
            return lefts;
        EXPECT_EQ(step, PopupSlide::Step::Move);
    }
    ADD_FAILURE() << "never arrived";
    return lefts;
}

TEST(PopupSlide, SlidesInToPressOrFlushRight)
{
    struct Case {
        int press;
        std::vector<int> lefts;
    } cases[] = {
        {780, {740, 680, 620, 615}},  // would not fit: flush right
        {500, {740, 680, 620, 560, 500}},
        {520, {740, 680, 620, 560, 520}},  // the last move snaps back to the press
        {0, {740, 680, 620, 560, 500, 440, 380, 320, 260, 200, 140, 80, 20, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SlideIn(c.press, 800, 185), c.lefts) << "press at " << c.press;
}

TEST(PopupSlide, SlidesOutPastTheEdgeAndReopensFromIt)
{
    PopupSlide slide;
    slide.Open({500, 0}, 800, 40, 185, 20);
    while (slide.Tick(800, 185) != PopupSlide::Step::Arrived) {}
    slide.Close();
    std::vector<int> lefts;
    PopupSlide::Step step;
    while ((step = slide.Tick(800, 185)) == PopupSlide::Step::Move)
        lefts.push_back(slide.m_rcPopup.left);
    EXPECT_EQ(step, PopupSlide::Step::Gone);
    // The next step would reach 800, the page's edge, so that tick answers Gone and its position
    // is not recorded.
    EXPECT_EQ(lefts, (std::vector<int>{560, 620, 680, 740}));

    // Opening mid-way starts over from the edge.
    slide.Open({780, 0}, 800, 40, 185, 20);
    EXPECT_TRUE(slide.m_bPopupIn);
    EXPECT_EQ(slide.m_rcPopup.left, 800);
}

}  // namespace
