#pragma once

#include <QWidget>

namespace tintwell::ui {

// A view that dims what lies under it: black at 80 % opacity.
class BlackView : public QWidget {
    Q_OBJECT

  public:
    explicit BlackView(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tintwell::ui
