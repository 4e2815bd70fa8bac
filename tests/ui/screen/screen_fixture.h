#pragma once

// The editing screen in a main window of its own, adopted as the editor adopts it, on the
// 1920 x 1080 offscreen screen of the tests.

#include <gtest/gtest.h>

#include <QtCore/qtestsupport_core.h>
#include <QMainWindow>
#include <QScrollArea>
#include <memory>
#include <string>

#include "ui/canvas/ak_paint_view.h"
#include "ui/canvas/image_view.h"
#include "ui/screen/main_screen_view_controller.h"
#include "ui/shell/notification_names.h"
#include "ui/shell_fixture.h"

namespace tintwell::testing {

class ScreenTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        screen = std::make_unique<ui::MainScreenViewController>(*app);
        window.setCentralWidget(screen->view());
        window.resize(1250, 830);
        window.show();
        app->notificationCenter().postNotificationName(
            ui::notifications::SetupHeader, {},
            {{std::string(ui::notifications::WindowObjectKey), static_cast<QWidget*>(&window)}});
    }

    void TearDown() override {
        // Work still on the pool reports to a screen that is gone: it must be dropped.
        screen.reset();
        ShellTest::TearDown();
    }

    template <typename T = QWidget>
    T* outlet(const char* name) const {
        T* found = screen->view()->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // A JPEG of one colour (cheap to write and to decode at any size).
    std::string writeJpeg(const std::string& name, int width, int height,
                          QColor colour = QColor(200, 40, 40)) const {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        const std::string file = path(name);
        EXPECT_TRUE(image.save(QString::fromStdString(file), "JPEG"));
        return file;
    }

    // Hands the photo to the screen as the load window does, and waits for its first picture.
    bool openPhoto(const std::string& file) {
        screen->updateSelectedImageToBeFilteredWithPath(file);
        return waitForIntake() && screen->imageUrl() == file &&
               QTest::qWaitFor([&] { return !screen->isUpdatingPreview(); }, 10000);
    }

    // Waits until the intake of a photo has ended (shown or refused).
    bool waitForIntake() {
        return QTest::qWaitFor([&] { return !screen->isOpeningPhoto(); }, 10000);
    }

    // Resizes the window so that the preview area gets exactly this size (with the right
    // column shown, that is with a photo open), and waits for the new working image.
    void setPreviewSize(QSize size) {
        QApplication::processEvents();
        const QSize chrome = window.size() - screen->vwPreviewContainer()->size();
        window.resize(size + chrome);
        QApplication::processEvents();
        ASSERT_EQ(screen->vwPreviewContainer()->size(), size);
        settle();
    }

    // Lets the pool finish the working image and the layers of the current layout.
    void settle() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isUpdatingPreview(); }, 10000));
    }

    // One stroke across the canvas in the current brush mode: a press, a drag, a release.
    void paintStroke() {
        ui::AKPaintView* canvas = screen->paintView();
        const QPoint from = canvas->mapToGlobal(QPoint(20, 20));
        sendMouse(canvas, QEvent::MouseButtonPress, from);
        sendMouse(canvas, QEvent::MouseMove, from + QPoint(40, 10));
        sendMouse(canvas, QEvent::MouseButtonRelease, from + QPoint(40, 10), Qt::NoButton);
    }

    // The window owns the screen's view while it is shown; the screen goes first.
    QMainWindow window;
    std::unique_ptr<ui::MainScreenViewController> screen;
};

}  // namespace tintwell::testing
