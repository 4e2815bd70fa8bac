#pragma once

#include <QRect>

#include "platform/geometry.h"

namespace tintwell::ui {

// Where the two pictures of the compare window go in its content area: each half of the
// area, less 20 points, holds the photo fitted to its proportions, centred in its half.
struct CompareFrames {
    QRect before;
    QRect after;
};
CompareFrames compareFramesForPhoto(platform::Size photo, platform::Size container);

// The compare window covers the main window below its title bar: the main window's frame
// lowered by 30 points at the top.
QRect compareWindowFrame(const QRect& mainWindowFrame);

}  // namespace tintwell::ui
