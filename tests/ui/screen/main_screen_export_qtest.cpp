/*
 * Drives the editing screen's export from its save panel through to the written file. The panel
 * lists the open photo's format first, shows the quality control only for JPEG, and narrows the
 * filter and suffix to the chosen format. A confirmed panel starts a background run that decodes
 * the source again at full size and writes the file. The tests check the written signature, size,
 * quality effect and painted strokes. Cancelled, failed or refused exports leave existing files
 * untouched and raise at most one alert. FileOpenRecorder captures the file opens that follow
 * exports when no rating is recorded.
 */
#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>
#include <QSlider>

#include "platform/imageio/image_probe.h"
#include "ui/canvas/ak_paint_view.h"
#include "ui/screen/export_fixture.h"

namespace tintwell::testing {

// Records the files the desktop is asked to open, instead of opening them.
class FileOpenRecorder : public QObject {
    Q_OBJECT

  public:
    // QDesktopServices invokes the slot named "open" on this object for every file URL, so open
    // must stay a slot. The destructor removes the handler so later code no longer reaches the
    // recorder.
    FileOpenRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~FileOpenRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList opened;

  public slots:
    void open(const QUrl& url) { opened << url.toLocalFile(); }
};

namespace {

using ExportPanel = ExportTest;

TEST_F(ExportPanel, OffersThePhotosFormatFirstAndQualityOnlyForJpeg) {
    struct Case {
        const char* photo;
        const char* format;  // written as, whatever the name says
        std::vector<std::string> offered;
        const char* firstTitle;
        bool qualityShown;
    };
    // The list starts with the photo's extension in lowercase, jpg for .JPG and jpeg for .jpeg,
    // while both JPEG menus title it "JPEG (*.jpg)". Every menu has five entries.
    const Case cases[] = {
        {"upper.JPG", "JPEG", {"jpg", "tiff", "bmp", "gif", "png"}, "JPEG (*.jpg)", true},
        {"lower.jpeg", "JPEG", {"jpeg", "tiff", "bmp", "gif", "png"}, "JPEG (*.jpg)", true},
        {"plain.png", "PNG", {"png", "jpeg", "tiff", "bmp", "gif"}, "PNG (*.png)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.photo);
        // Writes the named file in the given format, whatever its extension says.
        ASSERT_TRUE(openPhoto(writePhoto(c.photo, c.format)));
        screen->btnExportDenoisedImageTapped();
        QFileDialog* panel = screen->savePanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(screen->arrformatsSupportedByIM(), c.offered);
        QComboBox* menu = screen->btnPopupFileFormat();
        ASSERT_EQ(menu->count(), 5);
        EXPECT_EQ(menu->itemText(0).toStdString(), c.firstTitle);
        EXPECT_EQ(screen->viewExportQuality()->isVisibleTo(panel), c.qualityShown);
        // For upper.JPG the last path segment of the preselected file must start with "upper".
        EXPECT_TRUE(panel->selectedFiles().value(0).section(u'/', -1).startsWith(
            QString::fromStdString(std::filesystem::path(c.photo).stem().string())))
            << "the name field starts with the photo's name";

        // GIF has no quality, and the panel then allows only its extension.
        const int gif = menu->findText(QStringLiteral("GIF (*.gif)"));
        ASSERT_GE(gif, 0);
        menu->setCurrentIndex(gif);
        EXPECT_FALSE(screen->viewExportQuality()->isVisibleTo(panel));
        EXPECT_TRUE(panel->selectedNameFilter().contains(QStringLiteral("(*.gif)")));
        EXPECT_EQ(panel->defaultSuffix(), QStringLiteral("gif"));
        // Rejecting drops the panel, so the next tap opens a fresh one.
        panel->reject();
        EXPECT_EQ(screen->savePanel(), nullptr);
    }
}

TEST_F(ExportPanel, WritesTheChosenFormatAtTheFullSize) {
    // The run decodes the file again: the picture shown is only the working size.
    ASSERT_TRUE(openPhoto(writeJpeg("photo.jpg", 1200, 900)));
    struct Case {
        const char* title;
        const char* out;
        QByteArray magic;
    };
    const Case cases[] = {
        {"JPEG (*.jpg)", "out.jpg", QByteArray("\xFF\xD8\xFF", 3)},
        {"Tiff (*.tiff)", "out.tiff", QByteArray("II*\0", 4)},
        {"BMP (*.bmp)", "out.bmp", QByteArray("BM")},
        {"GIF (*.gif)", "out.gif", QByteArray("GIF8")},
        {"PNG (*.png)", "out.png", QByteArray("\x89PNG", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string out = path(c.out);
        // The panel is opened only to find the title's index in the menu, then rejected, so
        // exportThroughPanel opens a fresh one with that index.
        screen->btnExportDenoisedImageTapped();
        ASSERT_NE(screen->savePanel(), nullptr);
        const int index = screen->btnPopupFileFormat()->findText(QString::fromLatin1(c.title));
        ASSERT_GE(index, 0);
        screen->savePanel()->reject();
        exportThroughPanel(out, index);
        ASSERT_TRUE(screen->isExportRunning());
        ASSERT_TRUE(waitForRun());
        // Reads only as many bytes as the expected signature.
        const QByteArray head = fileBytes(out, c.magic.size());
        EXPECT_EQ(head.toHex(), c.magic.toHex());
        const auto probed = platform::imageio::probeFile(out);
        ASSERT_FALSE(probed.representationSizes.empty());
        // The written size is the file's 1200×900, not the working size shown on screen.
        EXPECT_EQ(probed.representationSizes.front().width, 1200);
        EXPECT_EQ(probed.representationSizes.front().height, 900);
        EXPECT_FALSE(screen->lastExportedImage().empty()) << "the work counts as saved";
        EXPECT_EQ(screen->pathToExportImage(), out);
        EXPECT_EQ(screen->exportProgress(), nullptr) << "the progress display is closed";
    }
    EXPECT_TRUE(alerts.empty());
}

TEST_F(ExportPanel, SecondExportWhileOneRunsIsIgnored) {
    // A photo large enough that the run is still going when the second tap comes.
    ASSERT_TRUE(openPhoto(writeJpeg("photo.jpg", 2000, 1500)));
    exportThroughPanel(path("out.png"));
    ASSERT_TRUE(screen->isExportRunning());
    screen->btnExportDenoisedImageTapped();
    EXPECT_EQ(screen->savePanel(), nullptr);
    // The run is waited out before the test ends.
    ASSERT_TRUE(waitForRun());
}

TEST_F(ExportPanel, CancelWritesNothingAndKeepsAnExistingFile) {
    // Large enough that the run is still decoding when Cancel is pressed.
    ASSERT_TRUE(openPhoto(writeJpeg("photo.jpg", 6000, 4000)));
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "over an existing file" : "new file");
        const std::string out = path(existing ? "kept.png" : "new.png");
        // The existing case starts with a text file whose bytes must survive the cancel.
        if (existing) writeText("kept.png");
        // fileBytes gives an empty array for a missing file, so the new case expects empty
        // afterwards.
        const QByteArray before = fileBytes(out);
        const QStringList folderBefore = QDir(folder.path()).entryList(QDir::Files);

        exportThroughPanel(out);
        QProgressDialog* progress = screen->exportProgress();
        ASSERT_NE(progress, nullptr);
        EXPECT_FALSE(progress->isModal()) << "the editor stays usable while it runs";
        // The first push button found in the progress display is the one clicked as Cancel.
        progress->findChild<QPushButton*>()->click();
        ASSERT_TRUE(waitForRun());

        EXPECT_EQ(std::filesystem::exists(out), existing);
        EXPECT_EQ(fileBytes(out), before);
        // Comparing the whole listing shows no partial or side file was left next to the
        // destination.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), folderBefore)
            << "no temporary file is left";
        EXPECT_TRUE(screen->lastExportedImage().empty());
        EXPECT_TRUE(alerts.empty());
        EXPECT_FALSE(screen->isRunningAlgorithm());
    }
}

TEST_F(ExportPanel, FailedWriteAlertsAndLeavesTheWorkUnsaved) {
    ASSERT_TRUE(openPhoto(writeJpeg("photo.jpg", 64, 48)));
    // The flag is set so that the later close shows whether the failed export counted as saved.
    screen->setIsChangesMade(true);
    // Saves directly, bypassing the panel, to a destination inside a folder that is never created.
    screen->saveOutPutImage(path("gone/out.png"));
    ASSERT_TRUE(waitForRun());
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].titleKey, "ERROR_CANT_SAVE_IMAGE");
    EXPECT_EQ(alerts[0].messageKey, "ERROR_DEST_NOT_EXIST");
    EXPECT_TRUE(screen->lastExportedImage().empty());

    // The window is made active before the close is tried.
    activateWindow();
    screen->btnCloseWindowTapped();
    EXPECT_TRUE(outlet("windowSaveChanges")->isVisible()) << "closing still asks";
    EXPECT_TRUE(window.isVisible());
}

TEST_F(ExportPanel, RefusesAMissingSourceAndTheSourceAsDestination) {
    struct Case {
        const char* name;
        bool removeSource;
        bool intoSource;
        const char* message;
    };
    const Case cases[] = {
        {"source moved away", true, false, "ERROR_PHOTO_NOT_AVAILABLE"},
        {"over the source", false, true, "ERROR_SAVE_OVER_PHOTO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.clear();
        const std::string photo = writeJpeg(std::string(c.name) + ".jpg", 64, 48);
        ASSERT_TRUE(openPhoto(photo));
        const QByteArray photoBytes = fileBytes(photo);
        // Removed after opening, so the open itself succeeded.
        if (c.removeSource) std::filesystem::remove(photo);
        // The second case exports onto the photo's own path.
        const std::string out = c.intoSource ? photo : path("out.png");
        exportThroughPanel(out);
        // Both cases are refused before any run starts.
        EXPECT_FALSE(screen->isExportRunning());
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].titleKey, "ERROR_CANT_SAVE_IMAGE");
        EXPECT_EQ(alerts[0].messageKey, c.message);
        EXPECT_FALSE(std::filesystem::exists(path("out.png")));
        if (!c.removeSource) {
            EXPECT_EQ(fileBytes(photo), photoBytes);
        }
    }
}

TEST_F(ExportPanel, QualitySliderSetsTheJpegQuality) {
    // Detail for the quality to act on: a plain colour costs the same at any quality.
    QImage detail(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < detail.height(); ++y) {
        // qRgb keeps the low 8 bits of each channel, so x×7 and y×13 wrap into repeating ramps,
        // and x^y adds fine texture.
        for (int x = 0; x < detail.width(); ++x) detail.setPixel(x, y, qRgb(x * 7, y * 13, x ^ y));
    }
    ASSERT_TRUE(detail.save(QString::fromStdString(path("photo.jpg")), "JPEG", 95));
    ASSERT_TRUE(openPhoto(path("photo.jpg")));
    std::vector<qint64> sizes;
    const std::pair<int, const char*> runs[] = {{10, "low.jpg"}, {100, "high.jpg"}};
    for (const auto& [quality, name] : runs) {
        const std::string out = path(name);
        screen->btnExportDenoisedImageTapped();
        // The quality is set while the panel is open, before it is confirmed.
        screen->sliderExportQuality()->setValue(quality);
        confirm(screen->savePanel(), out);
        ASSERT_TRUE(waitForRun());
        sizes.push_back(QFileInfo(QString::fromStdString(out)).size());
    }
    // The quality 10 file must come out smaller than the quality 100 one.
    EXPECT_LT(sizes[0], sizes[1]);
}

TEST_F(ExportPanel, FirstThreeExportsOpenTheFileTheFourthAsksForARating) {
    // With no rated version recorded, exports go through the open-file and rating logic.
    app->userDefaults().removeObjectForKey(ui::RateApp::kRatedVersionKey);
    FileOpenRecorder recorder;
    ASSERT_TRUE(openPhoto(writeJpeg("photo.jpg", 64, 48)));
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        std::string name = "out";
        name += std::to_string(i);
        const std::string out = path(name + ".png");
        exportThroughPanel(out);
        ASSERT_TRUE(waitForRun());
        if (i < 4) {
            // Each of the first three exports must add exactly one open, of its own file.
            ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.opened.size() == i; }, 5000));
            EXPECT_EQ(recorder.opened.back().toStdString(), out);
        }
    }
    QMessageBox* question = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            question = window.findChild<QMessageBox*>();
            return question && question->isVisible();
        },
        5000));
    EXPECT_EQ(question->text().toStdString(), app->getLocalizedStringForKey("RATE_US_TITLE"));
    question->reject();
    // Gives a late file open time to arrive before the count is checked.
    QTest::qWait(700);
    EXPECT_EQ(recorder.opened.size(), 3) << "the fourth export does not open its file";
}

TEST_F(ExportPanel, StrokesPaintedOnTheCanvasReachTheFullSizeFile) {
    QImage red(800, 600, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    ASSERT_TRUE(red.save(QString::fromStdString(path("red.png")), "PNG"));
    ASSERT_TRUE(openPhoto(path("red.png")));
    // A 20-pixel brush at full hardness leaves a sharp-edged stroke.
    outlet<QSlider>("sliderBrushDiameter")->setValue(20);
    outlet<QSlider>("sliderBrushHardness")->setValue(100);
    outlet<QPushButton>("btnNativePaint")->click();
    ui::AKPaintView* canvas = screen->paintView();
    // Maps fractions of the canvas to global points, so the stroke spans the same share of the
    // photo at any window size.
    auto at = [&](double fx, double fy) {
        return canvas->mapToGlobal(QPointF(fx * canvas->width(), fy * canvas->height()).toPoint());
    };
    sendMouse(canvas, QEvent::MouseButtonPress, at(0.2, 0.5));
    sendMouse(canvas, QEvent::MouseMove, at(0.5, 0.5));
    sendMouse(canvas, QEvent::MouseMove, at(0.8, 0.5));
    sendMouse(canvas, QEvent::MouseButtonRelease, at(0.8, 0.5), Qt::NoButton);
    settle();

    const std::string out = path("out.png");
    exportThroughPanel(out);  // a PNG photo: PNG comes first
    ASSERT_TRUE(waitForRun());
    const QImage written(QString::fromStdString(out));
    ASSERT_EQ(written.size(), QSize(800, 600));
    // Pure red's grey base is the encoded linear luma 0.2125: 127. Under the stroke the photo's
    // own red comes back.
    const QColor inside = written.pixelColor(int(0.3 * 800), 300);
    const QColor outside = written.pixelColor(int(0.3 * 800), 60);
    EXPECT_NEAR(inside.red(), 255, 3);
    EXPECT_NEAR(inside.green(), 0, 3);
    // Unpainted pixels keep red's grey base, equal in red and blue.
    EXPECT_NEAR(outside.red(), 127, 3);
    EXPECT_NEAR(outside.blue(), 127, 3);
}

}  // namespace
}  // namespace tintwell::testing

#include "main_screen_export_qtest.moc"
