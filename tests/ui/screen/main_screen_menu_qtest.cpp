// The right-hand column and its tools menu, the brush modes, the stroke-end gate, the loading
// overlay and the window chrome of the editing screen.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTableWidget>
#include <QVBoxLayout>

#include "adjust/settings_fields.h"
#include "ui/canvas/ak_paint_view.h"
#include "ui/screen/screen_fixture.h"
#include "ui/shell/window_resize_grips.h"

namespace tintwell::ui {
namespace {

// Checks the right-hand column and the window around the editing screen. This covers the column
// appearing with the first photo, tools-table choices and their half-second lock, which setting
// groups and brush rows are shown, when a finished stroke reaches undo, and the loading overlay
// and its animation. It also covers slider ranges taken from the settings fields, tooltips, and
// the frameless window's zoom, header drag and edge resize. chooseRow selects a table row as a
// click would, and shownGroups lists the column's visible groups in layout order. Tests that
// choose two different rows wait for the lock to end between them.
class ScreenColumn : public testing::ScreenTest {
  protected:
    void chooseRow(int row) {
        QTableWidget* table = screen->tblMenuItems();
        // Selecting the row is what reaches the screen, and the screen clears the selection
        // afterwards.
        table->selectRow(row);
    }

    // The setting groups of the column, top to bottom, as they are shown.
    std::vector<QString> shownGroups() {
        std::vector<QString> names;
        auto* layout = outlet("scrollContentView")->layout();
        for (int i = 0; i < layout->count(); ++i) {
            // Layout items without a widget, such as spacers, give null and are skipped.
            QWidget* group = layout->itemAt(i)->widget();
            // Visibility is judged relative to the content view, so the result does not depend on
            // the window itself being shown.
            if (group && group->isVisibleTo(outlet("scrollContentView"))) {
                names.push_back(group->objectName());
            }
        }
        return names;
    }
};

TEST_F(ScreenColumn, RightColumnStaysHiddenUntilTheFirstPhoto) {
    QWidget* body = outlet("vwBody");
    QWidget* column = outlet("vwRightContainer");
    EXPECT_FALSE(column->isVisible());
    // Before any photo is open, the main container takes the whole body width.
    EXPECT_EQ(screen->vwMainContainer()->width(), body->width());

    ASSERT_TRUE(openPhoto(writePhoto("photo.png")));
    EXPECT_TRUE(column->isVisible());
    // The column is 340 wide, sits along the body's right edge at full height, and the main
    // container gives up those 340 pixels.
    EXPECT_EQ(column->geometry(), QRect(body->width() - 340, 0, 340, body->height()));
    EXPECT_EQ(screen->vwMainContainer()->width(), body->width() - 340);
    // After a resize, the column stays anchored to the right edge.
    window.resize(1400, 900);
    QApplication::processEvents();
    EXPECT_EQ(column->geometry(), QRect(body->width() - 340, 0, 340, body->height()));
}

TEST_F(ScreenColumn, MenuChoicesAreLockedForHalfASecondAndTheSameRowIsIgnored) {
    // Choosing row 2 selects tool 2 and starts the lock that isEffectApplying reports.
    chooseRow(2);
    EXPECT_EQ(screen->toolType(), 2);
    EXPECT_EQ(screen->menuSelectedIndex(), 2);
    EXPECT_TRUE(screen->isEffectApplying());
    EXPECT_TRUE(screen->tblMenuItems()->selectedItems().isEmpty()) << "rows are deselected";

    // A second choice made inside the lock is dropped.
    chooseRow(3);
    EXPECT_EQ(screen->toolType(), 2) << "within the lock";

    // Waits up to 2000 ms for the half-second lock to lapse.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isEffectApplying(); }, 2000));
    chooseRow(2);
    EXPECT_FALSE(screen->isEffectApplying()) << "the current row starts no lock";
    chooseRow(3);
    EXPECT_EQ(screen->toolType(), 3);
    EXPECT_EQ(screen->menuSelectedIndex(), 3);
}

TEST_F(ScreenColumn, SettingGroupsStackInOrderForTheTool) {
    const std::vector<QString> painting = {"vwMasking", "vwAdjustHeader", "vwInfocus", "vwEffects"};
    EXPECT_EQ(shownGroups(), painting);
    // With the painting tool, the edge blur slider inside vwBlur is hidden.
    EXPECT_FALSE(outlet("sliderEdgeBlurAmount")->isVisibleTo(outlet("vwBlur")));

    // The background colour button swaps vwInfocus for vwBlur in the stack.
    outlet<QPushButton>("btnBackgroundColor")->click();
    EXPECT_EQ(shownGroups(),
              (std::vector<QString>{"vwMasking", "vwAdjustHeader", "vwBlur", "vwEffects"}));
    // Another tool shows the edge blur and starts on the foreground panel again.
    chooseRow(0);
    EXPECT_EQ(shownGroups(), painting);
    EXPECT_TRUE(outlet("sliderEdgeBlurAmount")->isVisibleTo(outlet("vwBlur")));
}

TEST_F(ScreenColumn, BrushModesShowTheirOwnRows) {
    struct Case {
        const char* button;
        paint::BrushStrokeMode mode;
        bool greyRow;
        bool picker;
    };
    const Case cases[] = {
        {"btnGrayscalePaint", paint::BrushStrokeMode::Grayscale, true, false},
        {"btnRecolorPaint", paint::BrushStrokeMode::Recolor, false, true},
        {"btnPanPaint", paint::BrushStrokeMode::Pan, false, false},
        {"btnNativePaint", paint::BrushStrokeMode::NativeColor, false, false},
    };
    QWidget* masking = outlet("vwMasking");
    // Each mode button sets its mode on both the screen and the canvas, shows as checked, and
    // shows its own row: the grey row for grayscale and the colour picker for recolor.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        outlet<QPushButton>(c.button)->click();
        EXPECT_EQ(screen->brushStokeMode(), c.mode);
        EXPECT_EQ(screen->paintView()->brushColorType(), c.mode);
        EXPECT_TRUE(outlet<QPushButton>(c.button)->isChecked());
        EXPECT_EQ(outlet("vwGrayscaleType")->isVisibleTo(masking), c.greyRow);
        EXPECT_EQ(outlet("colorPickView")->isVisibleTo(masking), c.picker);
    }
    // The last case left native colour checked, so the pan button, checked earlier, is now
    // unchecked.
    EXPECT_FALSE(outlet<QPushButton>("btnPanPaint")->isChecked());
    // Grayscale strokes erase; the others paint.
    outlet<QPushButton>("btnGrayscalePaint")->click();
    EXPECT_TRUE(screen->paintControl().eraser());
    outlet<QPushButton>("btnNativePaint")->click();
    EXPECT_FALSE(screen->paintControl().eraser());
    // The native brush paints in black.
    EXPECT_EQ(screen->paintControl().color(), platform::Color::blackColor());
}

TEST_F(ScreenColumn, StrokeEndsUpdateOnlyWithThePaintingToolWhenIdle) {
    ASSERT_TRUE(openPhoto(writeJpeg("photo.jpg", 600, 400)));
    QPushButton* undo = outlet<QPushButton>("btnUndo");

    // A stroke that ends while an algorithm is running does not enable undo.
    screen->setIsRunningAlgorithm(true);
    paintStroke();
    EXPECT_FALSE(undo->isEnabled()) << "a stroke ending during a run stays recorded only";
    screen->setIsRunningAlgorithm(false);

    // Row 1 is another tool, and its strokes do not enable undo either.
    chooseRow(1);
    paintStroke();
    EXPECT_FALSE(undo->isEnabled());

    // Row 1 started the lock, so without this wait the choice of row 5 would be ignored.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isEffectApplying(); }, 2000));
    // With row 5 chosen and nothing running, the stroke enables undo.
    chooseRow(5);
    paintStroke();
    EXPECT_TRUE(undo->isEnabled());
}

TEST_F(ScreenColumn, LoadingOverlayShownTwiceInARowIsHidden) {
    const QSize size = window.size();
    // The first call shows the overlay across the whole view with its text, animation and
    // disabling covers, and freezes the window size.
    screen->showLoading(true, "Working");
    EXPECT_TRUE(outlet("vwLoading")->isVisible());
    EXPECT_EQ(outlet("vwLoading")->geometry(), screen->view()->rect());
    EXPECT_EQ(outlet<QLabel>("txtLoading")->text(), "Working");
    EXPECT_TRUE(screen->isLoaderAnimating());
    EXPECT_TRUE(app->isUiDisabled());
    EXPECT_TRUE(app->isSubWindowOpened());
    EXPECT_TRUE(outlet("disableMainContainerVw")->isVisible());
    EXPECT_TRUE(outlet("disableHeaderVw")->isVisible());
    EXPECT_EQ(window.maximumSize(), size) << "no resizing under the overlay";
    for (const char* button : {"btnAddPhoto", "btnExport", "btnShareService"}) {
        EXPECT_FALSE(outlet<QPushButton>(button)->isEnabled()) << button;
    }

    // Calling again with the same arguments while the overlay is shown turns everything back off.
    screen->showLoading(true, "Working");
    EXPECT_FALSE(outlet("vwLoading")->isVisible());
    EXPECT_FALSE(screen->isLoaderAnimating());
    EXPECT_FALSE(app->isUiDisabled());
    EXPECT_FALSE(app->isSubWindowOpened());
    EXPECT_FALSE(outlet("disableMainContainerVw")->isVisible());
    EXPECT_TRUE(outlet<QPushButton>("btnAddPhoto")->isEnabled());
    EXPECT_FALSE(outlet<QPushButton>("btnExport")->isEnabled()) << "still no photo to save";
    EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

TEST_F(ScreenColumn, LoaderRunsItsFiftyFiveFramesInACycle) {
    screen->showLoading(true, "Working");
    int highest = 0;
    bool restarted = false;
    // Waits up to 5000 ms for one full cycle of the counter.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const int counter = screen->loaderCounter();
            // A restart is counted once the counter falls below the highest value seen, and only
            // after that value has passed 50.
            restarted = restarted || (highest > 50 && counter < highest);
            highest = std::max(highest, counter);
            return restarted;
        },
        5000));
    // The counter never goes above 56.
    EXPECT_LE(highest, 56);
    EXPECT_TRUE(screen->isLoaderAnimating());
    EXPECT_TRUE(outlet("vwLoading")->isVisible());
    // Hides the overlay again before teardown.
    screen->showLoading(false, {});
}

TEST_F(ScreenColumn, SlidersHaveTheRangesAndResetValuesOfTheSettingsFields) {
    // There is one slider per settings field, found by its name.
    for (const adjust::SettingsField& field : adjust::settingsFields()) {
        // The slider of a field: sliderBrightness for brightnessAmount, sliderInFocusHue for
        // inFocusHue and so on.
        QString name = QString::fromLatin1(field.name.data(), qsizetype(field.name.size()));
        // Only these two names drop their six-letter Amount suffix, so brightnessAmount becomes
        // brightness and then sliderBrightness. Other names keep their suffix.
        if (name == "brightnessAmount" || name == "contrastAmount") name.chop(6);
        // The first letter is raised so the name joins onto slider.
        name[0] = name[0].toUpper();
        const auto* slider = outlet<QSlider>(("slider" + name).toLatin1().constData());
        ASSERT_NE(slider, nullptr);
        // The minimum, maximum and starting value must all match the field's range.
        EXPECT_EQ(slider->minimum(), field.range.minimum) << field.name;
        EXPECT_EQ(slider->maximum(), field.range.maximum) << field.name;
        EXPECT_EQ(slider->value(), field.range.resetValue) << field.name;
    }
}

TEST_F(ScreenColumn, ControlsCarryTheirTooltips) {
    const std::pair<const char*, const char*> tips[] = {
        {"btnUndo", "Undo"},
        {"btnZoomin", "Zoom In"},
        {"btnFitScreen", "Fit to Screen"},
        {"segmentBluetone", "Bluetone"},
        {"btnHardLightEffect", "Hard Light Effect"}};
    for (const auto& [name, tip] : tips) EXPECT_EQ(outlet(name)->toolTip(), tip) << name;
}

TEST_F(ScreenColumn, WindowButtonsZoomToTheScreenAndBack) {
    // A user geometry inside the screen, to be restored when the zoom is undone.
    const QRect user(200, 150, 1250, 830);
    window.setGeometry(user);
    QApplication::processEvents();
    QPushButton* zoom = outlet<QPushButton>("btnZoomWindow");

    // While an algorithm is running, the zoom button does nothing.
    screen->setIsRunningAlgorithm(true);
    zoom->click();
    EXPECT_FALSE(screen->isFullscreenEnable()) << "no zoom while a computation runs";
    screen->setIsRunningAlgorithm(false);

    zoom->click();
    EXPECT_TRUE(screen->isFullscreenEnable());
    // When zoomed, the window fills the screen's available area and minimize is disabled. A second
    // click restores the exact earlier geometry.
    EXPECT_EQ(window.geometry(), window.screen()->availableGeometry());
    EXPECT_FALSE(outlet<QPushButton>("btnMinimizeWindow")->isEnabled());
    zoom->click();
    EXPECT_FALSE(screen->isFullscreenEnable());
    EXPECT_EQ(window.geometry(), user);
    EXPECT_TRUE(outlet<QPushButton>("btnMinimizeWindow")->isEnabled());
}

TEST_F(ScreenColumn, DraggingTheHeaderMovesTheWindow) {
    window.move(300, 200);
    QApplication::processEvents();
    QWidget* header = outlet("vwTopContainer");
    // The press lands inside the 25-pixel-high header, 400 pixels in and 12 down.
    const QPoint press = header->mapToGlobal(QPoint(400, 12));
    const QPoint start = window.pos();
    testing::sendMouse(header, QEvent::MouseButtonPress, press);
    testing::sendMouse(header, QEvent::MouseMove, press + QPoint(50, 30));
    testing::sendMouse(header, QEvent::MouseButtonRelease, press + QPoint(50, 30), Qt::NoButton);
    // The window moves by the same (50, 30) as the pointer.
    EXPECT_EQ(window.pos(), start + QPoint(50, 30));
}

TEST_F(ScreenColumn, EdgesResizeTheFramelessWindowWithinItsLimits) {
    // This minimum size bounds the resize made below.
    window.setMinimumSize(1000, 700);
    window.setGeometry(200, 150, 1250, 830);
    QApplication::processEvents();
    // The bottom-right corner's grip, as the pointer finds it.
    const QPoint corner = window.mapToGlobal(QPoint(window.width() - 2, window.height() - 2));
    // widgetAt finds the grip under that point, just as the pointer would.
    QWidget* grip = QApplication::widgetAt(corner);
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(grip->cursor().shape(), Qt::SizeFDiagCursor);
    testing::sendMouse(grip, QEvent::MouseButtonPress, corner);
    testing::sendMouse(grip, QEvent::MouseMove, corner + QPoint(-400, 60));
    testing::sendMouse(grip, QEvent::MouseButtonRelease, corner + QPoint(-400, 60), Qt::NoButton);
    // Width 1250 - 400 = 850 is below the 1000 minimum, so it is held at 1000. Height becomes 830
    // + 60 = 890, and the top-left corner stays in place.
    EXPECT_EQ(window.geometry(), QRect(200, 150, 1000, 890));
}

}  // namespace
}  // namespace tintwell::ui
