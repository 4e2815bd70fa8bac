// Painting on the editing screen: strokes to masks to the composite in the after view, undo
// and redo, the busy flag, the refresh scheduler, the keys and the canvas's raster.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>

#include "compose/splash_composite.h"
#include "compose/stroke_replay.h"
#include "support/image_compare.h"
#include "ui/screen/screen_fixture.h"

namespace tintwell::ui {
namespace {

// Pure red: its grey base is the encoded linear luma 0.2125, 127 (grayscale mode at the
// reset tone amount 100); its foreground with reset settings is the photo itself.
constexpr int kRedGrey = 127;
// Pixels of a mask or a composite at the centre of a wide stroke may differ this much from
// the formula (8-bit rounding of the stamps and the blend).
constexpr int kTolerance = 3;

class ScreenSplash : public testing::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        QImage red(400, 300, QImage::Format_RGB32);
        red.fill(QColor(255, 0, 0));
        const std::string file = path("red.png");
        ASSERT_TRUE(red.save(QString::fromStdString(file), "PNG"));
        ASSERT_TRUE(openPhoto(file));
        // Hard edges: the samples below lie where the brush covers fully or not at all.
        outlet<QSlider>("sliderBrushDiameter")->setValue(20);
        outlet<QSlider>("sliderBrushHardness")->setValue(100);
    }

    AKPaintView* canvas() { return screen->paintView(); }

    // A point of the canvas given as fractions of its frame.
    QPoint at(double fx, double fy) {
        return canvas()->mapToGlobal(
            QPointF(fx * canvas()->width(), fy * canvas()->height()).toPoint());
    }

    // A press, drags and a release in the mode of that button, without waiting for the
    // composite.
    void drag(const char* modeButton, QPointF from, QPointF to) {
        outlet<QPushButton>(modeButton)->click();
        testing::sendMouse(canvas(), QEvent::MouseButtonPress, at(from.x(), from.y()));
        for (double t = 0.25; t <= 1.0; t += 0.25) {
            const QPointF p = from + (to - from) * t;
            testing::sendMouse(canvas(), QEvent::MouseMove, at(p.x(), p.y()));
        }
        testing::sendMouse(canvas(), QEvent::MouseButtonRelease, at(to.x(), to.y()), Qt::NoButton);
    }

    void stroke(const char* modeButton, QPointF from, QPointF to) {
        drag(modeButton, from, to);
        settle();
        ASSERT_FALSE(screen->isRunningAlgorithm());
    }

    static cv::Vec4b pixel(const platform::Image& image, double fx, double fy) {
        const cv::Mat& pixels = image.pixels();
        return pixels.at<cv::Vec4b>(int(fy * pixels.rows), int(fx * pixels.cols));
    }

    cv::Vec4b shown(double fx, double fy) {
        return pixel(screen->imgvwAfterBokesh()->image(), fx, fy);
    }

    static void expectColour(cv::Vec4b actual, cv::Vec3i expected, const char* where) {
        SCOPED_TRACE(where);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(actual[c], expected[c], kTolerance) << c;
    }

    // Native colour along the middle, grayscale crossing it, recolour (blue) near the bottom.
    void paintThreeModes() {
        stroke("btnNativePaint", {0.2, 0.5}, {0.8, 0.5});
        stroke("btnGrayscalePaint", {0.5, 0.2}, {0.5, 0.75});
        screen->setRecolorColor({0, 0, 1, 1});
        stroke("btnRecolorPaint", {0.1, 0.9}, {0.3, 0.9});
    }

    const cv::Vec3i grey{kRedGrey, kRedGrey, kRedGrey};
    const cv::Vec3i red{255, 0, 0};
    // Grey multiplied by pure blue.
    const cv::Vec3i tinted{0, 0, kRedGrey};
};

TEST_F(ScreenSplash, EachModeShowsInTheCompositeWhereItWasPainted) {
    expectColour(shown(0.5, 0.5), grey, "before any stroke");
    EXPECT_TRUE(screen->maskNativeColor().empty());

    stroke("btnNativePaint", {0.2, 0.5}, {0.8, 0.5});
    expectColour(shown(0.3, 0.5), red, "inside the native-colour stroke");
    expectColour(shown(0.3, 0.1), grey, "outside it");
    EXPECT_NEAR(pixel(screen->maskNativeColor(), 0.3, 0.5)[0], 0, kTolerance);
    EXPECT_NEAR(pixel(screen->maskNativeColor(), 0.3, 0.1)[0], 255, kTolerance);
    // After the first stroke both masks exist; the recolour layer is plain white.
    EXPECT_NEAR(pixel(screen->maskRecolor(), 0.3, 0.5)[2], 255, kTolerance);

    stroke("btnGrayscalePaint", {0.5, 0.2}, {0.5, 0.75});
    expectColour(shown(0.5, 0.5), grey, "where grayscale crossed the colour");
    expectColour(shown(0.3, 0.5), red, "the colour beside the crossing");

    screen->setRecolorColor({0, 0, 1, 1});
    stroke("btnRecolorPaint", {0.1, 0.9}, {0.3, 0.9});
    expectColour(shown(0.2, 0.9), tinted, "inside the recolour stroke");
    expectColour(shown(0.3, 0.5), red, "the colour stroke is kept");
    EXPECT_TRUE(screen->lastExportedImage().empty());
}

TEST_F(ScreenSplash, UndoAndRedoChangeTheCompositeBackAndForth) {
    auto* undo = outlet<QPushButton>("btnUndo");
    auto* redo = outlet<QPushButton>("btnRedo");
    EXPECT_FALSE(undo->isEnabled());
    paintThreeModes();
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());

    screen->btnUndoTapped();
    settle();
    expectColour(shown(0.2, 0.9), grey, "recolour stroke undone");
    expectColour(shown(0.3, 0.5), red, "older strokes stay");
    EXPECT_TRUE(redo->isEnabled());

    screen->btnRedoTapped();
    settle();
    expectColour(shown(0.2, 0.9), tinted, "recolour stroke redone");
    EXPECT_FALSE(redo->isEnabled());

    for (int i = 0; i < 3; ++i) screen->btnUndoTapped();
    settle();
    expectColour(shown(0.3, 0.5), grey, "everything undone");
    EXPECT_NEAR(pixel(screen->maskNativeColor(), 0.3, 0.5)[0], 255, kTolerance);
    EXPECT_FALSE(undo->isEnabled());
}

TEST_F(ScreenSplash, KeysUndoRedoAndStepTheBrushSize) {
    auto action = [&](const char* keys) -> QAction* {
        for (QAction* a : screen->view()->actions()) {
            if (a->shortcut() == QKeySequence(QString::fromLatin1(keys))) return a;
        }
        ADD_FAILURE() << "no action for " << keys;
        return nullptr;
    };
    // The same actions are the Edit menu's, where the keys are shown.
    EXPECT_TRUE(app->menus().menuEdit->actions().contains(action("Ctrl+Z")));

    stroke("btnNativePaint", {0.2, 0.5}, {0.8, 0.5});
    action("Ctrl+Z")->trigger();
    settle();
    expectColour(shown(0.3, 0.5), grey, "after Ctrl+Z");
    action("Ctrl+Shift+Z")->trigger();
    settle();
    expectColour(shown(0.3, 0.5), red, "after Ctrl+Shift+Z");

    auto* diameter = outlet<QSlider>("sliderBrushDiameter");
    // About a tenth per step, at least one.
    const struct {
        int from;
        const char* key;
        int to;
    } steps[] = {
        {20, "]", 22}, {20, "[", 18}, {5, "]", 6}, {diameter->minimum(), "[", diameter->minimum()}};
    for (const auto& step : steps) {
        diameter->setValue(step.from);
        action(step.key)->trigger();
        EXPECT_EQ(diameter->value(), step.to) << step.from << step.key;
        EXPECT_FLOAT_EQ(screen->paintControl().lineWidth(), float(2 * step.to));
    }
}

TEST_F(ScreenSplash, AStrokeEndingWhileBusyIsPickedUpByTheNextUpdate) {
    screen->setIsRunningAlgorithm(true);
    testing::sendMouse(canvas(), QEvent::MouseButtonPress, at(0.2, 0.5));
    testing::sendMouse(canvas(), QEvent::MouseMove, at(0.8, 0.5));
    testing::sendMouse(canvas(), QEvent::MouseButtonRelease, at(0.8, 0.5), Qt::NoButton);
    EXPECT_TRUE(screen->maskNativeColor().empty());
    screen->setIsRunningAlgorithm(false);
    settle();
    expectColour(shown(0.3, 0.5), red, "the stroke made while busy");
}

TEST_F(ScreenSplash, ABurstOfRequestsFoldsIntoFewRunsAndShowsTheLastState) {
    stroke("btnNativePaint", {0.2, 0.5}, {0.8, 0.5});
    int runs = 0;
    QObject::connect(screen.get(), &MainScreenViewController::previewImageShown, [&] { ++runs; });
    screen->setRecolorColor({0, 0, 1, 1});
    // All made while the first run is on the pool: the state changes half-way.
    for (int i = 0; i < 20; ++i) {
        if (i == 10) drag("btnRecolorPaint", {0.1, 0.9}, {0.3, 0.9});
        screen->applyCustomEnhanceFilterOnPreviewImage();
    }
    settle();
    // The first run, one follow-up for all the rest, and the update of the stroke's release,
    // which came while its drags' update had the busy flag set.
    EXPECT_LE(runs, 3);
    const platform::Image fresh =
        compose::splashComposite(screen->bgFilteredImage(), screen->upFilteredImage(),
                                 screen->maskNativeColor(), screen->maskRecolor());
    EXPECT_TRUE(testing::samePixels(screen->imgvwAfterBokesh()->image(), fresh));
    expectColour(shown(0.2, 0.9), tinted, "the last stroke");
}

TEST_F(ScreenSplash, ANewPhotoEmptiesStrokesRedoAndMasks) {
    paintThreeModes();
    screen->btnUndoTapped();
    settle();
    ASSERT_FALSE(canvas()->arrRedoPoints().empty());
    ASSERT_TRUE(openPhoto(writeJpeg("other.jpg", 320, 240)));
    EXPECT_TRUE(canvas()->arrAllPoints().empty());
    EXPECT_TRUE(canvas()->arrRedoPoints().empty());
    EXPECT_TRUE(screen->maskNativeColor().empty());
    EXPECT_TRUE(screen->maskRecolor().empty());
    EXPECT_FALSE(outlet<QPushButton>("btnUndo")->isEnabled());
    EXPECT_FALSE(outlet<QPushButton>("btnRedo")->isEnabled());
}

TEST_F(ScreenSplash, CompareShowsTheCompositeBesideThePhoto) {
    stroke("btnNativePaint", {0.2, 0.5}, {0.8, 0.5});
    outlet<QPushButton>("btnSplitPreview")->click();
    QLabel* after = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!after) after = top->findChild<QLabel*>(QStringLiteral("imgVwAfterOnCompare"));
    }
    ASSERT_NE(after, nullptr);
    const QImage shownAfter = after->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shownAfter.isNull());
    const auto sample = [&](double fx, double fy) {
        const QColor c =
            shownAfter.pixelColor(int(fx * shownAfter.width()), int(fy * shownAfter.height()));
        return cv::Vec4b(uchar(c.red()), uchar(c.green()), uchar(c.blue()), 255);
    };
    expectColour(sample(0.3, 0.5), red, "painted, in the compare window");
    expectColour(sample(0.3, 0.1), grey, "unpainted, in the compare window");
}

TEST_F(ScreenSplash, AZoomedInCanvasKeepsTheWorkingImagesRaster) {
    const platform::Size working = screen->resizedInputImage().size();
    outlet<QSlider>("sliderZoom")->setValue(1000);
    settle();
    ASSERT_GT(canvas()->width(), 5 * working.width);
    EXPECT_LE(canvas()->glContext().width(), int(working.width));
    EXPECT_LE(canvas()->glContext().height(), int(working.height));
}

TEST_F(ScreenSplash, StrokesPaintedAsAUserMatchTheirRenderFromTheFile) {
    const platform::Size working = screen->resizedInputImage().size();
    paint::StrokeFile file;
    file.canvas = working;
    paint::StrokeRecord native;
    native.mode = 0;
    native.diameter = 24;
    native.hardness = 50;
    native.points = {{60, 150}, {200, 140}, {340, 160}};
    paint::StrokeRecord recolor;
    recolor.mode = 2;
    recolor.diameter = 16;
    recolor.hardness = 80;
    recolor.color = {0.2, 0.6, 1, 1};
    recolor.points = {{80, 250}, {300, 260}};
    file.strokes = {native, recolor};
    for (const paint::StrokeRecord& record : file.strokes) {
        screen->paintStrokeAsUser(record, file.canvas);
    }
    settle();
    ASSERT_FALSE(screen->isRunningAlgorithm());

    const auto masks = compose::renderStrokeMasks(file, working);
    ASSERT_TRUE(masks);
    const platform::Image rendered =
        compose::splashComposite(screen->bgFilteredImage(), screen->upFilteredImage(),
                                 masks->maskNativeColor, masks->maskRecolor);
    EXPECT_LE(testing::largestDifference(screen->imgvwAfterBokesh()->image(), rendered), 2);
}

}  // namespace
}  // namespace tintwell::ui
