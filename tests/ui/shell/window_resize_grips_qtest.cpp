/*
 * Tests the static frame computation of the resize grips: each dragged edge moves by the mouse
 * offset along its own axis only, and width and height are clamped to the minimum and maximum
 * sizes while the opposite edges stay in place.
 */
#include "ui/shell/window_resize_grips.h"

#include <gtest/gtest.h>

namespace tintwell::ui {
namespace {

TEST(WindowResizeGrips, DraggedEdgesMoveWithinTheSizeLimits) {
    const QRect start(100, 100, 1250, 830);
    const QSize minimum(1000, 700);
    const QSize maximum(1920, 1080);
    struct Case {
        Qt::Edges edges;
        QPoint offset;
        QRect expected;
    };
    // Top-left by (400, 300): the width 1250 - 400 = 850 is raised to 1000, so left = 100 + 1250 -
    // 1000 = 350; the height 830 - 300 = 530 is raised to 700, so top = 100 + 830 - 700 = 230.
    const Case cases[] = {
        {Qt::RightEdge, {50, 999}, {100, 100, 1300, 830}},
        {Qt::BottomEdge, {999, -100}, {100, 100, 1250, 730}},
        // The opposite edge stays: dragging the left edge right narrows from the left.
        {Qt::LeftEdge, {100, 0}, {200, 100, 1150, 830}},
        {Qt::TopEdge, {0, -40}, {100, 60, 1250, 870}},
        {Qt::BottomEdge | Qt::RightEdge, {-400, 500}, {100, 100, 1000, 1080}},
        {Qt::TopEdge | Qt::LeftEdge, {400, 300}, {350, 230, 1000, 700}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowResizeGrips::resizedFrame(start, c.edges, c.offset, minimum, maximum),
                  c.expected)
            << int(c.edges);
    }
}

}  // namespace
}  // namespace tintwell::ui
