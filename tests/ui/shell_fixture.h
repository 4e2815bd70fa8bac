#pragma once

// An application delegate of its own for each test: defaults in a temporary folder, the
// English string table of the source tree, and alerts recorded instead of shown.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>
#include <QWindow>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/source_tree.h"
#include "ui/platform/alert_presenter.h"
#include "ui/shell/app_delegate.h"

namespace tintwell::testing {

// What a file manager puts on the drag: one file link per path.
inline std::unique_ptr<QMimeData> draggedFiles(const std::vector<std::string>& paths) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const auto& path : paths) urls << QUrl::fromLocalFile(QString::fromStdString(path));
    data->setUrls(urls);
    return data;
}

// Drag events go to the view's window, which routes them to the view under the pointer the way
// a drag from a file manager arrives. The view's window must be shown.
inline QPoint centreInWindow(QWidget* view) {
    return view->mapTo(view->window(), view->rect().center());
}

// A drag entering view; true when the view accepts it.
inline bool dragEnter(QWidget* view, const QMimeData* data) {
    QDragEnterEvent event(centreInWindow(view), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction,
                          data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->window()->windowHandle(), &event);
    return event.isAccepted();
}

inline void dragLeave(QWidget* view) {
    QDragLeaveEvent event;
    QApplication::sendEvent(view->window()->windowHandle(), &event);
}

// The drop that ends an accepted drag; true when the view takes it. The view hands the files
// over only once the event loop runs again.
inline bool dropOnly(QWidget* view, const QMimeData* data) {
    QDropEvent event(QPointF(centreInWindow(view)), Qt::CopyAction, data, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view->window()->windowHandle(), &event);
    return event.isAccepted();
}

// A whole drag and drop of data on view, with the hand-over that follows.
inline void drop(QWidget* view, const QMimeData* data) {
    if (dragEnter(view, data)) dropOnly(view, data);
    QApplication::processEvents();
}

inline void sendMouse(QWidget* view, QEvent::Type type, QPoint global,
                      Qt::MouseButtons buttons = Qt::LeftButton) {
    const QPointF local = view->mapFromGlobal(QPointF(global));
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, QPointF(global), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(view, &event);
}

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        QApplication::setQuitOnLastWindowClosed(false);
        app = std::make_unique<ui::AppDelegate>(
            std::make_unique<ui::UserDefaults>(path("defaults.conf")),
            ui::StringTable(sourceStringTables(), {"en"}));
        app->alertPresenter().setInterceptor(
            [this](const ui::Alert& alert) { alerts.push_back(alert); });
    }

    void TearDown() override {
        app.reset();
        QApplication::processEvents();
    }

    std::string path(const std::string& name) const {
        return (std::filesystem::path(folder.path().toStdString()) / name).string();
    }

    // A small real photo, written in the format its suffix names unless one is given.
    std::string writePhoto(const std::string& name, const char* format = nullptr) const {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(qRgb(200, 40, 40));
        const std::string file = path(name);
        EXPECT_TRUE(image.save(QString::fromStdString(file), format));
        return file;
    }

    std::string writeText(const std::string& name) const {
        const std::string file = path(name);
        std::FILE* out = std::fopen(file.c_str(), "w");
        std::fputs("not a photo\n", out);
        std::fclose(out);
        return file;
    }

    QTemporaryDir folder;
    std::unique_ptr<ui::AppDelegate> app;
    std::vector<ui::Alert> alerts;
};

}  // namespace tintwell::testing
