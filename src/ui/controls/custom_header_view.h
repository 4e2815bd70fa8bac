#pragma once

#include <QWidget>

namespace tintwell::ui {

// The title bar's background: the three-part image "header_bg_left", "header_bg_mid",
// "header_bg_right" across the view.
class CustomHeaderView : public QWidget {
    Q_OBJECT

  public:
    explicit CustomHeaderView(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tintwell::ui
