// The short soak: the whole home screen driven through a mix of real
// interactions. After a warm-up, what the process holds must not grow with
// the number of interactions (bench/soak runs the long form and reports).
#include <windows.h>

#include <gtest/gtest.h>

#include "soak_driver.h"

namespace lumora {
namespace {

TEST(Soak, WhatTheProcessHoldsStaysFlatAfterTheWarmUp)
{
    test::EnsureGdiplus();
    test::MessageBoxCatcher boxes;
    test::SoakRig rig;
    ASSERT_TRUE(rig.Ready());
    constexpr long WARM_UP = 200, RUN = 1000;
    long i = 0;
    for (; i < WARM_UP; ++i)
        rig.Interact(i);
    const test::ResourceSample before = test::SampleResources();
    for (; i < WARM_UP + RUN; ++i)
        rig.Interact(i);
    const test::ResourceSample after = test::SampleResources();
    EXPECT_GT(rig.Launches(), 0);

    // A leak of one object in any kind of interaction shows as 50 or more.
    EXPECT_LE(after.handles, before.handles + 10) << before.handles << " -> " << after.handles;
    EXPECT_LE(after.gdiObjects, before.gdiObjects + 10) << before.gdiObjects << " -> " << after.gdiObjects;
    EXPECT_LE(after.userObjects, before.userObjects + 10) << before.userObjects << " -> " << after.userObjects;
    // Heaps settle in steps; a leak of a picture a cycle would pass this many times over.
    EXPECT_LE(after.committedBytes, before.committedBytes + 8u * 1024 * 1024)
        << before.committedBytes << " -> " << after.committedBytes;
}

}  // namespace
}  // namespace lumora
