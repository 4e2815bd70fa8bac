// Photos entering the editing session: hand-over, drops, the add-photo panel, the save
// question, the session reset, and refusals that leave the open photo alone.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <filesystem>
#include <fstream>

#include "adjust/effect_presets.h"
#include "ui/canvas/ak_paint_view.h"
#include "ui/platform/user_defaults.h"
#include "ui/screen/screen_fixture.h"

namespace tintwell::ui {
namespace {

// Checks how photos enter the editing screen: a startup notification, a direct hand-over with
// updateSelectedImageToBeFilteredWithPath, drops on the main container or the canvas, the
// add-photo panel, and a drag made while edits are unsaved. Each test feeds in a path, waits with
// waitForIntake and often settle, then reads the screen, the app's selected file, named outlets
// and the alerts collected by the shared ScreenTest fixture. Test files come from the fixture's
// writers, and the one helper added here cuts a JPEG short so that its decode fails. Refusals are
// checked against the open photo as it was before the bad path was handed over.
class ScreenIntake : public testing::ScreenTest {
  protected:
    // The first bytes of a real JPEG, cut before its pixels: the header reads, the decode fails.
    std::string writeTruncatedJpeg(const std::string& name) {
        // A full 640 by 480 JPEG is written under its own name first, so the cut copy gets a
        // separate path and the source stays whole.
        const std::string whole = writeJpeg(name + ".full.jpg", 640, 480);
        std::ifstream in(whole, std::ios::binary);
        // Reads every byte of the file. The braced empty argument is the default end-of-stream
        // iterator.
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        const std::string file = path(name);
        // Keeps the first third by integer division, so a file of 9000 bytes leaves 3000. The
        // unnamed stream closes at the end of this statement, so the file is complete before its
        // path is returned.
        std::ofstream(file, std::ios::binary) << bytes.substr(0, bytes.size() / 3);
        return file;
    }
};

TEST_F(ScreenIntake, StartsWithoutAPhotoInTheAdoptedWindow) {
    // The screen works inside the fixture's window instead of making its own, and that window has
    // no system frame.
    EXPECT_EQ(screen->windowMain(), &window);
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_NE(outlet("vwTopContainer")->findChild<QMenuBar*>(), nullptr);
    // The header strip is 25 pixels high and holds the menu bar.
    EXPECT_EQ(outlet("vwTopContainer")->height(), 25);
    EXPECT_TRUE(screen->imageUrl().empty());
    EXPECT_TRUE(screen->leftBox()->isVisible());
    EXPECT_FALSE(outlet("vwPreviewContainer")->isVisible());
    EXPECT_FALSE(outlet<QPushButton>("btnExport")->isEnabled());
    EXPECT_FALSE(outlet<QPushButton>("btnShareService")->isEnabled());
    EXPECT_EQ(screen->btnAddPhoto()->text(), "Add Image");
    EXPECT_EQ(outlet<QLabel>("txtZoomLevel")->text(), "Zoom: 100 %");
    // Tool 5 is active from the start, while -1 says no table row has been chosen yet. The row-5
    // records are the ones that start without edge blur.
    EXPECT_EQ(screen->toolType(), 5);
    EXPECT_EQ(screen->menuSelectedIndex(), -1);
    EXPECT_EQ(screen->brushStokeMode(), paint::BrushStrokeMode::NativeColor);
    // EXPECT_FLOAT_EQ compares in single precision, so the double literal 0.6 matches a stored
    // float of 0.6.
    EXPECT_FLOAT_EQ(screen->paintView()->alphaValue(), 0.6);
    // Brush from the sliders: diameter 40 gives a line width of 80.
    EXPECT_FLOAT_EQ(screen->paintControl().lineWidth(), 80);
    EXPECT_FALSE(screen->paintView()->brushImageUpdated().isNull());
}

TEST_F(ScreenIntake, SavedSettingsStartPerToolRowWithoutEdgeBlurForPainting) {
    const auto& records = screen->arrSavedSlidersSettingsObjects();
    // There are eight rows, and the loop prints the row index with any failure.
    ASSERT_EQ(records.size(), 8u);
    for (std::size_t row = 0; row < records.size(); ++row) {
        // Only row 5 starts at 0 edge blur and every other row starts at 50. All rows share the
        // remaining starting values.
        EXPECT_EQ(records[row].edgeblurAmount, row == 5 ? 0 : 50) << row;
        EXPECT_EQ(records[row].brushDiameter, 40);
        EXPECT_EQ(records[row].brushDiameterAuto, 20);
        EXPECT_EQ(records[row].saturationAmount, 100);
        EXPECT_EQ(records[row].inFocusVividness, 50);
        EXPECT_EQ(records[row].vignetteAmount, 0);
    }
}

TEST_F(ScreenIntake, StoresTheEffectPresetsAndSelectsNone) {
    // Four presets are stored, and the selection starts on the one titled None.
    ASSERT_EQ(screen->arrayEffects().size(), 4u);
    EXPECT_EQ(screen->selectedEffectObj().strPresetTitle, "None");
    // Read back through a second defaults object over the same file, as the next start would.
    const UserDefaults reread(path("defaults.conf"));
    // If the key is absent, the test stops here instead of decoding nothing.
    const auto bytes = reread.dataForKey(adjust::kDefaultEffectsPresetsKey);
    ASSERT_TRUE(bytes);
    // The stored bytes are copied into a string and unarchived. The resulting list must equal the
    // one the screen holds in memory.
    const auto presets = adjust::unarchiveEffects(std::string(bytes->begin(), bytes->end()));
    ASSERT_TRUE(presets);
    EXPECT_EQ(*presets, screen->arrayEffects());
}

TEST_F(ScreenIntake, InitialImageNotificationOpensThePhotoAndShowsItsGreyBase) {
    const std::string photo = writePhoto("photo.JPG", "JPEG");
    // The notification carries the photo path as its payload. Nothing else in this test opens the
    // photo.
    app->notificationCenter().postNotificationName(notifications::LoadInitialImage, photo);
    ASSERT_TRUE(waitForIntake());
    // settle lets the preview draw before its pixels are read.
    settle();
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(screen->imageUrl(), photo);
    ASSERT_TRUE(app->selectedImageFile());
    EXPECT_EQ(app->selectedImageFile()->filePath, photo);
    EXPECT_FALSE(screen->leftBox()->isVisible());
    EXPECT_EQ(outlet<QLabel>("txtFilePath")->text(), "photo.JPG");
    // The label shows width X height, so the photo that writePhoto writes here is 8 by 6 pixels.
    EXPECT_EQ(outlet<QLabel>("txtPhotoDimensions")->text(), "8 X 6");
    // The grey base of a plain red photo: one grey level, the same on every channel.
    const platform::Image shown = screen->imgvwAfterBokesh()->image();
    ASSERT_FALSE(shown.empty());
    // Reads the top-left pixel as four bytes. The first three must be equal, and the fourth
    // channel is not checked.
    const cv::Vec4b pixel = shown.pixels().at<cv::Vec4b>(0, 0);
    EXPECT_EQ(pixel[0], pixel[1]);
    EXPECT_EQ(pixel[1], pixel[2]);
    EXPECT_TRUE(outlet<QPushButton>("btnExport")->isEnabled());
}

TEST_F(ScreenIntake, NewPhotoResetsTheSession) {
    // Builds up a session first: a 1200 by 900 photo, zoom 2, one stroke, undo enabled and the pan
    // brush selected.
    ASSERT_TRUE(openPhoto(writeJpeg("first.jpg", 1200, 900)));
    outlet<QSlider>("sliderZoom")->setValue(200);
    paintStroke();
    ASSERT_EQ(screen->paintView()->arrAllPoints().size(), 1u);
    EXPECT_TRUE(outlet<QPushButton>("btnUndo")->isEnabled());
    outlet<QPushButton>("btnPanPaint")->click();
    ASSERT_EQ(screen->brushStokeMode(), paint::BrushStrokeMode::Pan);

    // The second photo is a portrait 900 by 1200 in another colour, so a width of 900 proves the
    // new pixels replaced the old ones, not just the path.
    const std::string second = writeJpeg("second.jpg", 900, 1200, QColor(20, 90, 200));
    ASSERT_TRUE(openPhoto(second));
    EXPECT_EQ(screen->imageUrl(), second);
    EXPECT_EQ(screen->inputImage().pixelWidth(), 900);
    // Zoom, strokes, brush mode and the undo, redo and reset buttons all return to their opening
    // state.
    EXPECT_FLOAT_EQ(screen->currentZooomFactor(), 1.0f);
    EXPECT_EQ(outlet<QLabel>("txtZoomLevel")->text(), "Zoom: 100 %");
    EXPECT_TRUE(screen->paintView()->arrAllPoints().empty());
    EXPECT_EQ(screen->brushStokeMode(), paint::BrushStrokeMode::NativeColor);
    for (const char* button : {"btnUndo", "btnRedo", "btnReset"}) {
        EXPECT_FALSE(outlet<QPushButton>(button)->isEnabled()) << button;
    }
    // The new photo counts as a changed selection but not as an unsaved edit, and no algorithm is
    // left running.
    EXPECT_TRUE(screen->isSelectedImageChanged());
    EXPECT_FALSE(screen->isChangesMade());
    EXPECT_FALSE(screen->isRunningAlgorithm());
    const QSize shown = screen->imgvwAfterBokesh()->size();
    // The first fitted size equals the after-view's widget size, and the working image is resized
    // to exactly that size.
    EXPECT_EQ(screen->aspectFitSizeInitialy(),
              (platform::Size{double(shown.width()), double(shown.height())}));
    EXPECT_EQ(screen->resizedInputImage().size(), screen->aspectFitSizeInitialy());
    EXPECT_EQ(outlet<QLabel>("txtFilePath")->text(), "second.jpg");
}

TEST_F(ScreenIntake, RefusedReplacementKeepsThePhotoItsStrokesAndItsZoom) {
    const std::string photo = writeJpeg("photo.jpg", 1200, 900);
    ASSERT_TRUE(openPhoto(photo));
    // A slider value of 150 gives a zoom factor of 1.5, which is checked again after each refusal.
    outlet<QSlider>("sliderZoom")->setValue(150);
    settle();
    paintStroke();
    // These handles are kept so isSameImage can compare identity, not merely equal pixels.
    const platform::Image input = screen->inputImage();
    const platform::Image working = screen->resizedInputImage();
    struct Case {
        std::string path;
        const char* messageKey;
    };
    // The cases are text bytes behind a .png name, PNG bytes behind an unknown extension, a path
    // with no file, and a truncated JPEG. Only the unknown extension gives the format message; the
    // other three give the damaged-file message.
    const Case cases[] = {
        {writeText("notes.png"), "ERROR_DAMAGED_FILE"},
        {writePhoto("photo.xyz", "PNG"), "ERROR_FORMAT_NOT_SUPPORTED"},
        {path("gone.png"), "ERROR_DAMAGED_FILE"},
        {writeTruncatedJpeg("cut.jpg"), "ERROR_DAMAGED_FILE"},
    };
    for (const auto& [file, messageKey] : cases) {
        // Alerts are cleared for each case, so each bad path must raise exactly one alert of its
        // own.
        alerts.clear();
        screen->updateSelectedImageToBeFilteredWithPath(file);
        // A refusal still ends the intake, so the wait must succeed.
        ASSERT_TRUE(waitForIntake()) << file;
        ASSERT_EQ(alerts.size(), 1u) << file;
        EXPECT_EQ(alerts[0].titleKey, "ERROR_CANT_OPEN");
        EXPECT_EQ(alerts[0].messageKey, messageKey) << file;
        EXPECT_EQ(alerts[0].modality, Alert::Modality::Sheet);
        // The path, both images, the app's selected file, the single stroke and zoom 1.5 all stay
        // as they were before the bad path arrived.
        EXPECT_EQ(screen->imageUrl(), photo);
        EXPECT_TRUE(screen->inputImage().isSameImage(input));
        EXPECT_TRUE(screen->resizedInputImage().isSameImage(working));
        EXPECT_EQ(app->selectedImageFile()->filePath, photo);
        EXPECT_EQ(screen->paintView()->arrAllPoints().size(), 1u);
        EXPECT_FLOAT_EQ(screen->currentZooomFactor(), 1.5f);
        // The screen is usable again.
        EXPECT_FALSE(app->isUiDisabled());
        EXPECT_FALSE(outlet("vwLoading")->isVisible());
        EXPECT_TRUE(screen->btnAddPhoto()->isEnabled());
    }
}

TEST_F(ScreenIntake, WhileAPhotoOpensTheScreenIsDisabledUnderTheLoader) {
    ASSERT_TRUE(openPhoto(writeJpeg("first.jpg", 600, 400)));
    const QSize size = window.size();
    // A 3000 by 2000 photo takes long enough to open that the checks below, made before any wait,
    // see the opening still in progress.
    screen->updateSelectedImageToBeFilteredWithPath(writeJpeg("second.jpg", 3000, 2000));
    EXPECT_TRUE(screen->isOpeningPhoto());
    EXPECT_TRUE(outlet("vwLoading")->isVisible());
    EXPECT_TRUE(screen->isLoaderAnimating());
    EXPECT_TRUE(app->isUiDisabled());
    EXPECT_TRUE(app->isSubWindowOpened());
    EXPECT_FALSE(screen->btnAddPhoto()->isEnabled());
    // Minimum and maximum both equal the current size, which pins the window while the photo
    // opens.
    EXPECT_EQ(window.minimumSize(), size);
    EXPECT_EQ(window.maximumSize(), size);
    ASSERT_TRUE(waitForIntake());
    EXPECT_FALSE(outlet("vwLoading")->isVisible());
    EXPECT_FALSE(app->isUiDisabled());
    EXPECT_FALSE(app->isSubWindowOpened());
    EXPECT_TRUE(screen->btnAddPhoto()->isEnabled());
    // Once the photo is in, the maximum returns to Qt's no-limit value.
    EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

TEST_F(ScreenIntake, ANewerHandOverWinsOverOneStillOpening) {
    const std::string last = writeJpeg("last.jpg", 300, 200);
    // Two hand-overs are made back to back with no wait between them, so the first and larger
    // photo is still opening when the second arrives.
    screen->updateSelectedImageToBeFilteredWithPath(writeJpeg("first.jpg", 2400, 1600));
    screen->updateSelectedImageToBeFilteredWithPath(last);
    ASSERT_TRUE(waitForIntake());
    settle();
    EXPECT_EQ(screen->imageUrl(), last);
    // A width of 300 shows that the pixels, not only the path, come from the last photo.
    EXPECT_EQ(screen->inputImage().pixelWidth(), 300);
    EXPECT_FALSE(outlet("vwLoading")->isVisible());
}

TEST_F(ScreenIntake, DropsOnTheScreenAndOnTheCanvasOpenPhotos) {
    const std::string first = writePhoto("first.png");
    testing::drop(screen->vwMainContainer(), testing::draggedFiles({first}).get());
    ASSERT_TRUE(waitForIntake());
    EXPECT_EQ(screen->imageUrl(), first);
    settle();

    // The canvas hands over every image, first to last: the last one stays open.
    const std::string second = writePhoto("second.png");
    const std::string third = writePhoto("third.png");
    // Both files arrive in one drop on the canvas.
    testing::drop(screen->paintView(), testing::draggedFiles({second, third}).get());
    ASSERT_TRUE(waitForIntake());
    EXPECT_EQ(screen->imageUrl(), third);
    EXPECT_TRUE(alerts.empty());

    // A text file among the photos refuses the whole drop.
    auto mixed = testing::draggedFiles({first, writeText("notes.txt")});
    // A false return from dragEnter means the drag is not accepted, so no drop follows.
    EXPECT_FALSE(testing::dragEnter(screen->paintView(), mixed.get()));
}

TEST_F(ScreenIntake, UnsavedChangesAskBeforeANewPhotoReplacesThem) {
    const std::string photo = writePhoto("photo.png");
    ASSERT_TRUE(openPhoto(photo));
    // Marks the session as edited, so the drag has to ask before replacing anything.
    screen->setIsChangesMade(true);
    const std::string next = writePhoto("next.png");
    screen->photoDraggedWithPath(next);
    // The drag opens nothing yet. The old photo stays, and the save window shows the localized
    // question.
    EXPECT_FALSE(screen->isOpeningPhoto());
    EXPECT_EQ(screen->imageUrl(), photo);
    EXPECT_TRUE(outlet("windowSaveChanges")->isVisible());
    EXPECT_EQ(outlet<QLabel>("lblSaveChangeHeader")->text().toStdString(),
              app->getLocalizedStringForKey("DO_YOU_WANT_TO_SAVE_CHANGES"));
    // The dragged path is held so it can be imported once the working image has been exported.
    EXPECT_TRUE(screen->isExportingWithAddingNewImage());
    EXPECT_EQ(screen->imgPathToImportAfterExportWorkingImg(), next);
}

TEST_F(ScreenIntake, AddPhotoPanelIsASheetOnTheMainWindow) {
    const std::string photo = writePhoto("chosen.png");
    screen->btnAddPhoto()->click();
    QFileDialog* panel = screen->openPanel();
    ASSERT_NE(panel, nullptr);
    // The panel is parented to the main window and disables the rest of the UI while it is open.
    EXPECT_EQ(panel->parentWidget(), &window);
    EXPECT_TRUE(app->isUiDisabled());
    panel->selectFile(QString::fromStdString(photo));
    // QFileDialog declares accept as protected. Calling it through QDialog, where it is public,
    // still reaches the file dialog's own accept as a virtual call.
    static_cast<QDialog*>(panel)->accept();
    ASSERT_TRUE(waitForIntake());
    EXPECT_FALSE(app->isUiDisabled());
    EXPECT_EQ(screen->imageUrl(), photo);
}

TEST_F(ScreenIntake, MenuCloseClosesTheMainWindow) {
    app->notificationCenter().postNotificationName(notifications::ClosePhotoFromMenuTapped);
    // The check comes straight after the post, with no event-loop turn in between.
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace tintwell::ui
