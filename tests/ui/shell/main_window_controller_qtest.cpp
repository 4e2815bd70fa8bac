/*
 * Tests the main window controller through a launched application: the fixed-size load window
 * shown at start, hand-over of the first photo to a newly made editing screen, refusal alerts, the
 * open panel, menu notifications, dragging the load window and resize announcements. The fixture
 * records each LoadInitialImage notification with its path and any probed-file record, so tests
 * see exactly what was passed on. Hand-over happens in two steps: loading posts the notification
 * at once, but the main window becomes visible only later, which waitForHandOver polls for. The
 * static frame and clamp helpers are also tested directly with chosen screen rectangles.
 */
#include "ui/shell/main_window_controller.h"

#include <gtest/gtest.h>

#include <QtCore/qtestsupport_core.h>
#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <filesystem>

#include "ui/screen/main_screen_view_controller.h"
#include "ui/shell/notification_names.h"
#include "ui/shell_fixture.h"

namespace tintwell::ui {
namespace {

class MainWindowControllerTest : public testing::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The observer is added before launch finishes, so no hand-over posted from launch onward
        // is missed.
        app->notificationCenter().addObserver(
            observer, notifications::LoadInitialImage,
            [this](const platform::Notification& notification) {
                // The notification's object must hold a std::string path; any_cast throws on any
                // other type, which fails the test.
                handedOver.push_back(std::any_cast<std::string>(notification.object));
                const auto probed =
                    notification.userInfo.find(std::string(notifications::ProbedFileKey));
                // The probed-file record is optional in userInfo and is recorded only when
                // present.
                if (probed != notification.userInfo.end()) {
                    probedOver.push_back(
                        std::any_cast<platform::imageio::ProbedFile>(probed->second));
                }
            });
        app->applicationDidFinishLaunching();
        controller = app->myWindowController();
        ASSERT_NE(controller, nullptr);
    }

    bool waitForHandOver() {
        // Polls for up to 5000 ms and returns false on timeout, so callers can assert on it.
        return QTest::qWaitFor([this] { return controller->windowMain()->isVisible(); }, 5000);
    }

    // The menu's Open item stays disabled until a photo is accepted, so its state shows whether a
    // first load went through.
    bool fileMenuEnabled() const { return app->menus().btnOpenOnMenu->isEnabled(); }

    platform::ObserverToken observer;
    std::vector<std::string> handedOver;
    // The file as the load window's check read it, handed on so that it is not read again.
    std::vector<platform::imageio::ProbedFile> probedOver;
    MainWindowController* controller = nullptr;
};

// Equal minimum and maximum sizes fix the load window at 1000 x 700; no editing screen exists
// before the first photo, and the controller is the delegate of both the drop view and the
// background view.
TEST_F(MainWindowControllerTest, StartsWithTheFixedSizeLoadWindowOnly) {
    QWidget* load = controller->winLoadImage();
    EXPECT_TRUE(load->isVisible());
    EXPECT_EQ(load->size(), QSize(1000, 700));
    EXPECT_EQ(load->minimumSize(), QSize(1000, 700));
    EXPECT_EQ(load->maximumSize(), QSize(1000, 700));
    EXPECT_FALSE(controller->windowMain()->isVisible());
    EXPECT_EQ(controller->mainScreenViewController(), nullptr);
    EXPECT_FALSE(controller->isImageLoadedOnce());
    EXPECT_EQ(controller->lblWelcomeTo()->text(), "Welcome to Tintwell");
    EXPECT_EQ(controller->btnLoadimage()->text(), "Load Image");
    EXPECT_FALSE(controller->lblLoadImg()->text().isEmpty());
    EXPECT_EQ(controller->dragDropView()->delegate, controller);
    EXPECT_EQ(controller->vwMouseDownLoadImage()->delegate, controller);
}

// The notification, the loaded flag and the menu state are all set synchronously by
// loadImageWithPath; only the window swap and the image read come later.
TEST_F(MainWindowControllerTest, FirstPhotoCreatesTheEditingScreenAndHandsOver) {
    const std::string photo = writePhoto("photo.png");
    controller->loadImageWithPath(photo);

    EXPECT_TRUE(alerts.empty());
    EXPECT_TRUE(controller->isImageLoadedOnce());
    EXPECT_TRUE(fileMenuEnabled());
    ASSERT_NE(controller->mainScreenViewController(), nullptr);
    EXPECT_EQ(controller->myCurrentViewController(), controller->mainScreenViewController());
    EXPECT_EQ(controller->mainScreenViewController()->windowMain(), controller->windowMain());
    EXPECT_EQ(handedOver, std::vector<std::string>{photo});
    ASSERT_EQ(probedOver.size(), 1u);
    EXPECT_EQ(probedOver[0].path, photo);
    EXPECT_EQ(probedOver[0].format, "png");
    // The main window waits, hidden, while the load window still greets the user.
    EXPECT_FALSE(controller->windowMain()->isVisible());
    EXPECT_TRUE(controller->winLoadImage()->isVisible());

    // Once the main window is visible, the load window has been hidden.
    ASSERT_TRUE(waitForHandOver());
    EXPECT_FALSE(controller->winLoadImage()->isVisible());
    // The editing screen reads the photo on the worker pool.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return controller->mainScreenViewController()->imageUrl() == photo; }, 5000));
}

TEST_F(MainWindowControllerTest, MainWindowIsCentredAtItsStartSizeWithinLimits) {
    controller->loadImageWithPath(writePhoto("photo.png"));
    ASSERT_TRUE(waitForHandOver());
    const QMainWindow* window = controller->windowMain();
    // The offscreen screen of the tests is 1920 x 1080 with nothing reserved.
    EXPECT_EQ(window->geometry(), QRect((1920 - 1250) / 2, (1080 - 830) / 2, 1250, 830));
    // The window can shrink to the load window's size and grow only to the full screen.
    EXPECT_EQ(window->minimumSize(), QSize(1000, 700));
    EXPECT_EQ(window->maximumSize(), QSize(1920, 1080));
    // The current screen's view is placed inside the controller's main screen view.
    EXPECT_EQ(controller->myCurrentViewController()->view()->parentWidget(),
              controller->mainScreenView());
}

// The frame is the 1250 x 830 start size, centred in the available area given, with its origin
// added.
TEST(MainWindowFrame, CentresInTheAvailableAreaAndFitsSmallScreens) {
    EXPECT_EQ(MainWindowController::mainWindowFrameForScreen(QRect(0, 0, 1920, 1080)),
              QRect(335, 125, 1250, 830));
    // A top panel of 32 points and a second screen to the right.
    EXPECT_EQ(MainWindowController::mainWindowFrameForScreen(QRect(1920, 32, 1920, 1048)),
              QRect(1920 + 335, 32 + 109, 1250, 830));
    // A screen smaller than 1250 x 830 gets a frame filling the whole available area.
    EXPECT_EQ(MainWindowController::mainWindowFrameForScreen(QRect(0, 0, 1024, 768)),
              QRect(0, 0, 1024, 768));
}

TEST_F(MainWindowControllerTest, RefusedPhotosKeepTheLoadWindowReady) {
    const std::filesystem::path folder = path("album");
    std::filesystem::create_directory(folder);
    struct Case {
        const char* what;
        std::string path;
        const char* messageKey;
    };
    // Text under a .png name counts as damaged, while valid PNG data under an unknown extension
    // counts as unsupported, so the extension alone decides that case; a folder or a missing file
    // is reported as damaged.
    const Case cases[] = {
        {"damaged", writeText("notes.png"), "ERROR_DAMAGED_FILE"},
        {"unsupported extension", writePhoto("photo.xyz", "PNG"), "ERROR_FORMAT_NOT_SUPPORTED"},
        {"folder", folder.string(), "ERROR_DAMAGED_FILE"},
        {"vanished", path("gone.png"), "ERROR_DAMAGED_FILE"},
    };
    for (const auto& [what, file, messageKey] : cases) {
        alerts.clear();
        // Each refusal raises exactly one application-modal alert titled ERROR_CANT_OPEN and
        // leaves the controller unloaded.
        controller->photoDraggedWithPath(file);
        ASSERT_EQ(alerts.size(), 1u) << what;
        EXPECT_EQ(alerts[0].titleKey, "ERROR_CANT_OPEN") << what;
        EXPECT_EQ(alerts[0].messageKey, messageKey) << what;
        EXPECT_EQ(alerts[0].modality, Alert::Modality::Application) << what;
        EXPECT_FALSE(controller->isImageLoadedOnce()) << what;
    }
    EXPECT_EQ(controller->mainScreenViewController(), nullptr);
    EXPECT_FALSE(fileMenuEnabled());
    EXPECT_TRUE(handedOver.empty());

    // The guard was cleared: the next good photo goes through.
    const std::string photo = writePhoto("PHOTO.JPG");
    controller->photoDraggedWithPath(photo);
    EXPECT_EQ(handedOver, std::vector<std::string>{photo});
}

// Goes through the controller's own drop view, so the full drag path into loading is exercised.
TEST_F(MainWindowControllerTest, DropOfTwoPhotosLoadsOnlyTheFirst) {
    const std::string first = writePhoto("first.png");
    const std::string second = writePhoto("second.png");
    const auto data = testing::draggedFiles({first, second});
    ASSERT_TRUE(testing::dragEnter(controller->dragDropView(), data.get()));
    testing::drop(controller->dragDropView(), data.get());
    EXPECT_EQ(handedOver, std::vector<std::string>{first});
}

// The second photo arrives while the first is still being handed over, with the main window not
// yet shown, and is dropped silently; the editing screen still ends up on the first photo.
TEST_F(MainWindowControllerTest, SecondDropWhileTheFirstIsAcceptedIsIgnored) {
    const std::string first = writePhoto("first.png");
    testing::drop(controller->dragDropView(), testing::draggedFiles({first}).get());
    ASSERT_TRUE(controller->isImageLoadedOnce());
    ASSERT_FALSE(controller->windowMain()->isVisible()) << "still handing over";
    testing::drop(controller->dragDropView(), testing::draggedFiles({writePhoto("b.png")}).get());
    EXPECT_EQ(handedOver, std::vector<std::string>{first});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return controller->mainScreenViewController()->imageUrl() == first; }, 5000));
}

// A drag mixing an image with a text file is refused at drag enter, before any drop.
TEST_F(MainWindowControllerTest, DropWithANonImageIsRefusedAsAWhole) {
    const auto data = testing::draggedFiles({writePhoto("a.png"), writeText("notes.txt")});
    EXPECT_FALSE(testing::dragEnter(controller->dragDropView(), data.get()));
}

// The Load Image button opens a single-file panel parented to the load window, whose first filter
// lists both lower- and upper-case jpg patterns; accepting it loads the file and clears the panel
// pointer.
TEST_F(MainWindowControllerTest, OpenPanelLoadsTheChosenPhoto) {
    const std::string photo = writePhoto("chosen.png");
    controller->btnLoadimage()->click();
    QFileDialog* panel = controller->openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->fileMode(), QFileDialog::ExistingFile);
    EXPECT_TRUE(panel->nameFilters().front().contains("*.jpg"));
    EXPECT_TRUE(panel->nameFilters().front().contains("*.JPG"));
    EXPECT_EQ(panel->parentWidget(), controller->winLoadImage());
    panel->selectFile(QString::fromStdString(photo));
    // Called through QDialog, where accept is public; virtual dispatch still reaches the file
    // dialog's own accept.
    static_cast<QDialog*>(panel)->accept();
    EXPECT_EQ(controller->openPanel(), nullptr);
    EXPECT_EQ(handedOver, std::vector<std::string>{photo});
}

// Press, move by (80, 40), then release counts as a drag and opens nothing; press and release at
// one spot counts as a click and opens the panel.
TEST_F(MainWindowControllerTest, ClickingThePromptOpensThePanelButDraggingFromItDoesNot) {
    QLabel* prompt = controller->lblLoadImg();
    const QPoint at = prompt->mapToGlobal(prompt->rect().center());
    testing::sendMouse(prompt, QEvent::MouseButtonPress, at);
    testing::sendMouse(prompt, QEvent::MouseMove, at + QPoint(80, 40));
    testing::sendMouse(prompt, QEvent::MouseButtonRelease, at + QPoint(80, 40), Qt::NoButton);
    EXPECT_EQ(controller->openPanel(), nullptr);

    const QPoint still = prompt->mapToGlobal(prompt->rect().center());
    testing::sendMouse(prompt, QEvent::MouseButtonPress, still);
    testing::sendMouse(prompt, QEvent::MouseButtonRelease, still, Qt::NoButton);
    ASSERT_NE(controller->openPanel(), nullptr);
    // The opened panel is rejected so no dialog stays open after the test.
    controller->openPanel()->reject();
}

// Cancelling the panel neither loads anything nor raises an alert.
TEST_F(MainWindowControllerTest, CancelledOpenPanelLoadsNothing) {
    controller->btnLoadimage()->click();
    ASSERT_NE(controller->openPanel(), nullptr);
    controller->openPanel()->reject();
    EXPECT_TRUE(handedOver.empty());
    EXPECT_TRUE(alerts.empty());
}

TEST_F(MainWindowControllerTest, PhotoChosenFromTheTrashIsRefused) {
    // The test runner points XDG_DATA_HOME at a folder of the build tree.
    const std::filesystem::path trash =
        std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "Trash" / "files";
    std::filesystem::create_directories(trash);
    const std::string photo = (trash / "deleted.png").string();
    // A valid 4 x 4 PNG, so only its place under the trash folder can cause the refusal.
    QImage(4, 4, QImage::Format_RGB32).save(QString::fromStdString(photo), "PNG");

    // Calls the panel's completion handler directly with success and the path, without showing a
    // dialog.
    controller->loadImagePanelDidEnd(true, {QString::fromStdString(photo)});
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].titleKey, "");
    // This refusal uses a message key different from the ERROR_CANT_OPEN refusals of bad files.
    EXPECT_EQ(alerts[0].messageKey, "ERROR_CANT_PROCESS");
    EXPECT_TRUE(handedOver.empty());
    EXPECT_FALSE(controller->isImageLoadedOnce());
    std::filesystem::remove(photo);
}

// Before the first photo, the menu's Open goes to the controller's own panel; afterwards the
// controller opens nothing and the editing screen opens its panel instead.
TEST_F(MainWindowControllerTest, MenuOpenGoesToTheLoadWindowOnlyBeforeTheFirstPhoto) {
    app->notificationCenter().postNotificationName(notifications::OpenPhotoFromMenuTapped);
    ASSERT_NE(controller->openPanel(), nullptr);
    controller->openPanel()->reject();

    controller->loadImageWithPath(writePhoto("photo.png"));
    app->notificationCenter().postNotificationName(notifications::OpenPhotoFromMenuTapped);
    EXPECT_EQ(controller->openPanel(), nullptr);
    ASSERT_NE(controller->mainScreenViewController()->openPanel(), nullptr);
    controller->mainScreenViewController()->openPanel()->reject();
}

TEST_F(MainWindowControllerTest, MenuCloseClosesTheLoadWindow) {
    // Menu Close hides the load window.
    app->notificationCenter().postNotificationName(notifications::ClosePhotoFromMenuTapped);
    EXPECT_FALSE(controller->winLoadImage()->isVisible());
}

TEST_F(MainWindowControllerTest, DraggingTheBackgroundMovesTheLoadWindow) {
    QWidget* window = controller->winLoadImage();
    MouseDownView* background = controller->vwMouseDownLoadImage();
    window->move(400, 200);
    // The press is 40, 10 inside the window, and that offset is recorded as initialLocation.
    const QPoint start = window->pos() + QPoint(40, 10);

    testing::sendMouse(background, QEvent::MouseButtonPress, start);
    EXPECT_EQ(controller->initialLocation(), QPoint(40, 10));
    testing::sendMouse(background, QEvent::MouseMove, start + QPoint(100, 60));
    // Window origin = mouse - initialLocation: (440 + 100 - 40, 210 + 60 - 10) = (500, 260).
    EXPECT_EQ(window->pos(), QPoint(500, 260));
    // Upward past the top of the screen: the top edge stops at the screen's top.
    testing::sendMouse(background, QEvent::MouseMove, QPoint(start.x(), 5));
    // The unclamped y would be 5 - 10 = -5, so it is raised to 0, the top of the offscreen screen.
    EXPECT_EQ(window->pos(), QPoint(400, 0));
    testing::sendMouse(background, QEvent::MouseButtonRelease, QPoint(start.x(), 5), Qt::NoButton);
    // Releasing the button resets initialLocation to a null point, ready for the next drag.
    EXPECT_EQ(controller->initialLocation(), QPoint());
}

TEST_F(MainWindowControllerTest, ADragWithoutPressOnlyRecordsWhereItBegan) {
    QWidget* window = controller->winLoadImage();
    window->move(400, 200);
    // A move with no press only records the offset (450 - 400, 230 - 200) = (50, 30) and leaves
    // the window in place.
    testing::sendMouse(controller->vwMouseDownLoadImage(), QEvent::MouseMove, QPoint(450, 230));
    EXPECT_EQ(window->pos(), QPoint(400, 200));
    EXPECT_EQ(controller->initialLocation(), QPoint(50, 30));
    testing::sendMouse(controller->vwMouseDownLoadImage(), QEvent::MouseMove, QPoint(470, 230));
    // The next move uses that offset: 470 - 50 = 420, while y stays at 230 - 30 = 200.
    EXPECT_EQ(window->pos(), QPoint(420, 200));
}

// Only y is raised to the available area's top; x, even a negative one, and any y below the top
// are left unchanged.
TEST(WindowDragClamp, TopEdgeStaysOnTheAvailableScreen) {
    const QRect available(0, 32, 1920, 1048);
    EXPECT_EQ(MainWindowController::clampedWindowOrigin(QPoint(10, -40), available),
              QPoint(10, 32));
    EXPECT_EQ(MainWindowController::clampedWindowOrigin(QPoint(10, 32), available), QPoint(10, 32));
    EXPECT_EQ(MainWindowController::clampedWindowOrigin(QPoint(-300, 900), available),
              QPoint(-300, 900));
}

TEST_F(MainWindowControllerTest, MainWindowResizesAreAnnounced) {
    controller->loadImageWithPath(writePhoto("photo.png"));
    ASSERT_TRUE(waitForHandOver());
    int resized = 0, ended = 0;
    // One token holds both observers.
    platform::ObserverToken token;
    app->notificationCenter().addObserver(token, notifications::WindowResized,
                                          [&](const platform::Notification&) { ++resized; });
    app->notificationCenter().addObserver(token, notifications::WindowEndResizing,
                                          [&](const platform::Notification&) { ++ended; });
    // A resize posts WindowResized at least once while events are processed, and exactly one
    // WindowEndResizing, which arrives later and is waited for.
    controller->windowMain()->resize(1100, 760);
    QApplication::processEvents();
    EXPECT_GE(resized, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended == 1; }, 5000));
    EXPECT_EQ(controller->windowMain()->size(), QSize(1100, 760));
    // A resize below the minimum is held at 1000 x 700.
    controller->windowMain()->resize(800, 500);
    EXPECT_EQ(controller->windowMain()->size(), QSize(1000, 700)) << "minimum size";
}

}  // namespace
}  // namespace tintwell::ui
