#pragma once

#include <QColor>
#include <QPushButton>

namespace tintwell::ui {

// A button showing a colour inside a frame: the picker's door to the colour panel, which
// shows the colour last taken from the panel.
class ColorWell : public QPushButton {
    Q_OBJECT

  public:
    explicit ColorWell(QWidget* parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor& colour);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor color_{Qt::white};
};

}  // namespace tintwell::ui
