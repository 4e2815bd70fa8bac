#pragma once

#include <QWidget>
#include <string>

namespace tintwell::ui {

class FileDraggingViewDelegate {
  public:
    virtual void photoDraggedWithPath(const std::string& path) = 0;

  protected:
    ~FileDraggingViewDelegate() = default;
};

// A drop target for image files. A drag is accepted only when every dragged item is a local
// image file, so a folder or a text file among photos refuses the whole drop; the first image
// (or every image, with canChooseMultipleFiles) goes to the delegate once the drop has ended.
class FileDraggingView : public QWidget {
    Q_OBJECT

  public:
    explicit FileDraggingView(QWidget* parent = nullptr);

    FileDraggingViewDelegate* delegate = nullptr;
    bool canChooseMultipleFiles = false;

    bool isHighlighted() const { return highlighted_; }
    void setIsHighlighted(bool highlighted);

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    bool highlighted_ = false;
};

}  // namespace tintwell::ui
