#include "ui/shell/file_dragging_view.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QUrl>
#include <algorithm>

#include "ui/platform/workspace.h"

namespace tintwell::ui {

namespace {

// Local paths of the dragged items; a remote link counts as an empty path (not an image).
std::vector<std::string> draggedPaths(const QMimeData* data) {
    std::vector<std::string> paths;
    if (!data || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls()) {
        paths.push_back(url.isLocalFile() ? url.toLocalFile().toStdString() : std::string());
    }
    return paths;
}

bool isImagePath(const std::string& path) { return !path.empty() && isImageFile(path); }

}  // namespace

FileDraggingView::FileDraggingView(QWidget* parent) : QWidget(parent) {
    setAcceptDrops(true);
    setAttribute(Qt::WA_StyledBackground);
}

void FileDraggingView::setIsHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    update();
}

void FileDraggingView::dragEnterEvent(QDragEnterEvent* event) {
    const auto paths = draggedPaths(event->mimeData());
    const bool allImages = !paths.empty() && std::all_of(paths.begin(), paths.end(), isImagePath);
    if (!allImages) {
        setIsHighlighted(false);
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void FileDraggingView::dragLeaveEvent(QDragLeaveEvent* event) {
    setIsHighlighted(false);
    QWidget::dragLeaveEvent(event);
}

void FileDraggingView::dropEvent(QDropEvent* event) {
    std::vector<std::string> photos;
    for (const std::string& path : draggedPaths(event->mimeData())) {
        if (!isImagePath(path)) continue;
        photos.push_back(path);
        if (!canChooseMultipleFiles) break;
    }
    setIsHighlighted(false);
    event->acceptProposedAction();
    // The delegate may run a modal alert; running it inside the drop would keep the drag
    // source (the file manager) waiting for the end of the drop until the alert is answered.
    QMetaObject::invokeMethod(
        this,
        [this, photos] {
            for (const std::string& path : photos) {
                if (delegate) delegate->photoDraggedWithPath(path);
            }
        },
        Qt::QueuedConnection);
}

void FileDraggingView::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!highlighted_) return;
    QPainter painter(this);
    painter.setPen(QPen(palette().highlight().color(), 3));
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
}

}  // namespace tintwell::ui
