#include "compose/preview_layout.h"

#include <gtest/gtest.h>

namespace tintwell::compose {
namespace {

TEST(PreviewLayout, FitsZoomsAndFixesTheWorkingSize) {
    struct Case {
        const char* name;
        Size photo;
        Size preview;
        float zoom;
        Size recorded;  // aspectFitSizeInitialy before the layout
        bool zoomedOut;
        Rect container;
        Rect content;
        Size recordAfter;
        Size working;
    };
    // Sizes worked out from the fit rule: the longer side fills the box, single precision.
    // clang-format off
    const Case cases[] = {
        {"large photo fits at zoom 1", {4000, 3000}, {1000, 800}, 1, {0, 0}, false,
         {{0, 0}, {1000, 800}}, {{0, 25}, {1000, 750}}, {1000, 750}, {1000, 750}},
        {"zoom 2 keeps the recorded working size", {4000, 3000}, {1000, 800}, 2, {1000, 750},
         false, {{-500, -400}, {2000, 1600}}, {{0, 50}, {2000, 1500}}, {1000, 750},
         {1000, 750}},
        {"zoom 2 without a record fixes it there", {4000, 3000}, {1000, 800}, 2, {0, 0}, false,
         {{-500, -400}, {2000, 1600}}, {{0, 50}, {2000, 1500}}, {2000, 1500}, {2000, 1500}},
        {"zoom 1 refits a recorded size", {4000, 3000}, {800, 800}, 1, {1000, 750}, false,
         {{0, 0}, {800, 800}}, {{0, 100}, {800, 600}}, {800, 600}, {800, 600}},
        {"portrait photo, the height decides", {3000, 4000}, {1000, 800}, 1, {0, 0}, false,
         {{0, 0}, {1000, 800}}, {{200, 0}, {600, 800}}, {600, 800}, {600, 800}},
        {"below zoom 1 the content shrinks", {4000, 3000}, {1000, 800}, 0.5f, {1000, 750}, true,
         {{250, 200}, {500, 400}}, {{250, 212.5}, {500, 375}}, {1000, 750}, {1000, 750}},
        {"small photo shows at its own size", {400, 300}, {1000, 800}, 1, {0, 0}, true,
         {{300, 240}, {400, 320}}, {{300, 250}, {400, 300}}, {0, 0}, {400, 300}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PreviewLayout layout = layoutPreview(c.photo, c.preview, c.zoom, c.recorded);
        EXPECT_EQ(layout.zoomedOut, c.zoomedOut);
        EXPECT_NEAR(layout.imageContainer.origin.x, c.container.origin.x, 1e-4);
        EXPECT_NEAR(layout.imageContainer.origin.y, c.container.origin.y, 1e-4);
        EXPECT_NEAR(layout.imageContainer.size.width, c.container.size.width, 1e-4);
        EXPECT_NEAR(layout.imageContainer.size.height, c.container.size.height, 1e-4);
        EXPECT_EQ(layout.content, c.content);
        EXPECT_EQ(layout.imageViews, c.content.size);
        EXPECT_EQ(layout.aspectFitSizeInitialy, c.recordAfter);
        EXPECT_EQ(layout.workingSize, c.working);
    }
}

TEST(PreviewLayout, SmallPhotoZoomsByItsLongerSidesShareOfTheArea) {
    // 400 x 390 in 1000 x 400: the width is the longer side, so f = 400 / 1000 although the
    // height is the tighter fit. The fit is 410.2564... x 400 in single precision; each side
    // times 0.4 truncates to 164 x 160.
    const PreviewLayout layout = layoutPreview({400, 390}, {1000, 400}, 1, {0, 0});
    EXPECT_FLOAT_EQ(layout.effectiveZoom, 0.4f);
    EXPECT_TRUE(layout.zoomedOut);
    EXPECT_EQ(layout.content, (Rect{{418, 120}, {164, 160}}));
    // Zoomed in far enough, the effective zoom passes 1 and the size is recorded.
    const PreviewLayout zoomed = layoutPreview({400, 390}, {1000, 400}, 2.5f, {0, 0});
    EXPECT_FALSE(zoomed.zoomedOut);
    EXPECT_EQ(zoomed.aspectFitSizeInitialy, (Size{410, 400}));
}

TEST(PreviewLayout, AnEmptyAreaGivesAnEmptyContent) {
    const PreviewLayout layout = layoutPreview({4000, 3000}, {0, 0}, 1, {0, 0});
    EXPECT_EQ(layout.content.size, (Size{0, 0}));
    EXPECT_EQ(layout.workingSize, (Size{0, 0}));
}

}  // namespace
}  // namespace tintwell::compose
