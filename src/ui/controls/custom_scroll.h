#pragma once

#include <QScrollBar>

namespace tintwell::ui {

// A slim scroller: a dark track with a rounded knob (radius 3, inset 3 points). Tag 101
// leaves the track clear, for scrollers over a picture.
class CustomScroll : public QScrollBar {
    Q_OBJECT
    Q_PROPERTY(int tag READ tag WRITE setTag)

  public:
    explicit CustomScroll(QWidget* parent = nullptr);
    explicit CustomScroll(Qt::Orientation orientation, QWidget* parent = nullptr);

    int tag() const { return tag_; }
    void setTag(int tag);

  private:
    void restyle();

    int tag_ = 0;
};

}  // namespace tintwell::ui
