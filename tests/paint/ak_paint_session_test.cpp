/*
 * Tests the paint step record and AKPaintSession's step list, which setSteps adopts by pointer
 * rather than copying, so additions and clear made through either holder show in both. Passing
 * null leaves the session with an empty list it can still add to.
 */
#include <gtest/gtest.h>

#include "paint/ak_paint_session.h"

namespace tintwell::paint {
namespace {

// A black step at x from y 0 to 1; used where only the number of steps matters.
AKPaintStepRef step(double x) {
    return std::make_shared<AKPaintStep>(platform::Color::blackColor(), Point{x, 0}, Point{x, 1},
                                         0.1f, 0.5f, false, 0.5f, 8.1f);
}

TEST(AKPaintStep, InitializerSetsEveryFieldAndTypeZero) {
    const AKPaintStep s({0.1, 0.2, 0.3, 0.4}, {1, 2}, {3, 4}, 81, 0.25f, true, 0.5f, 8.1f);
    EXPECT_EQ(s.color, (platform::Color{0.1, 0.2, 0.3, 0.4}));
    EXPECT_EQ(s.start, (Point{1, 2}));
    EXPECT_EQ(s.end, (Point{3, 4}));
    EXPECT_EQ(s.pointSize, 81.0f);
    EXPECT_EQ(s.hardness, 0.25f);
    EXPECT_TRUE(s.eraser);
    EXPECT_EQ(s.alpha, 0.5f);
    EXPECT_EQ(s.brushPixelStep, 8.1f);
    // pointType is not a constructor argument and starts at 0.
    EXPECT_EQ(s.pointType, 0);
}

TEST(AKPaintSession, SetStepsSharesTheCallersList) {
    AKPaintSession session;
    auto mine = std::make_shared<PaintStepList>();
    session.setSteps(mine);
    mine->push_back(step(1));
    ASSERT_EQ(session.steps()->size(), 1u) << "the caller's change shows in the session";

    session.addStep(step(2));
    EXPECT_EQ(mine->size(), 2u) << "the session's change shows in the caller's list";

    session.clear();
    EXPECT_TRUE(mine->empty()) << "clear empties the list for every holder";
}

TEST(AKPaintSession, StartsEmptyAndNeverHoldsANullList) {
    AKPaintSession session;
    ASSERT_NE(session.steps(), nullptr);
    EXPECT_TRUE(session.steps()->empty());
    session.setSteps(nullptr);
    ASSERT_NE(session.steps(), nullptr);
    session.addStep(step(1));
    EXPECT_EQ(session.steps()->size(), 1u);
}

}  // namespace
}  // namespace tintwell::paint
