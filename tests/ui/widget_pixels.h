#pragma once

// Pixels of widgets drawn offscreen, pointer events sent the way the window system sends
// them, and a folder of interface images made by a test.

#include <QtCore/qtestsupport_core.h>
#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QMouseEvent>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace tintwell::testing {

// The widget's own drawing on a transparent image: no window background behind it.
inline QImage renderWidget(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.convertToFormat(QImage::Format_ARGB32);
}

inline bool near(const QColor& a, const QColor& b, int tolerance = 2) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance &&
           std::abs(a.alpha() - b.alpha()) <= tolerance;
}

// Shows a top-level widget and waits until the platform has put it on screen.
inline bool showAndWait(QWidget& window) {
    window.show();
    return QTest::qWaitFor(
        [&] { return window.windowHandle() && window.windowHandle()->isExposed(); }, 5000);
}

// A pointer event delivered to the window of widget at a point of widget: the window routes
// it (to the widget under the pointer, or to the one a press began on) and sends the enter
// and leave events that go with it, as for events from the window system.
inline void sendPointer(QWidget* widget, QEvent::Type type, QPoint at,
                        Qt::MouseButton button = Qt::LeftButton) {
    QWidget* window = widget->window();
    const QPointF inWindow = widget->mapTo(window, QPointF(at));
    const QPointF global = widget->mapToGlobal(QPointF(at));
    const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : button;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::MouseButtons();
    QMouseEvent event(type, inWindow, inWindow, global, changed, held, Qt::NoModifier);
    QApplication::sendEvent(window->windowHandle(), &event);
}

// Runs of rows holding any pixel more opaque than threshold: the lines of a caption drawn on
// a transparent image.
struct RowRun {
    int first;
    int last;
};
inline std::vector<RowRun> inkedRowRuns(const QImage& image, int threshold = 96) {
    std::vector<RowRun> runs;
    bool inRun = false;
    for (int y = 0; y < image.height(); ++y) {
        bool inked = false;
        for (int x = 0; x < image.width() && !inked; ++x)
            inked = qAlpha(image.pixel(x, y)) > threshold;
        if (inked && !inRun) runs.push_back({y, y});
        if (inked) runs.back().last = y;
        inRun = inked;
    }
    return runs;
}

// The bounding box of pixels more opaque than threshold.
inline QRect inkedBounds(const QImage& image, int threshold = 96) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > threshold) bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// A resource folder of its own with solid-colour images, for as long as the object lives:
// interface images are looked up there by name. Names must be unique within a test run, as
// looked-up images are cached by name.
class SolidImageFolder {
  public:
    SolidImageFolder() : previous_(qgetenv("TINTWELL_RESOURCE_DIR")) {
        std::filesystem::create_directories(imagesFolder());
        qputenv("TINTWELL_RESOURCE_DIR", folder_.path().toUtf8());
    }
    ~SolidImageFolder() {
        if (previous_.isEmpty()) {
            qunsetenv("TINTWELL_RESOURCE_DIR");
        } else {
            qputenv("TINTWELL_RESOURCE_DIR", previous_);
        }
    }

    QString add(const QString& name, QSize size, const QColor& colour) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        image.save(
            QString::fromStdString((imagesFolder() / (name.toStdString() + ".png")).string()));
        return name;
    }

  private:
    std::filesystem::path imagesFolder() const {
        return std::filesystem::path(folder_.path().toStdString()) / "images";
    }

    QTemporaryDir folder_;
    QByteArray previous_;
};

}  // namespace tintwell::testing
