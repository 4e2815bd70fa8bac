#pragma once

#include <QPushButton>

namespace tintwell::ui {

// A plain button with the pointing hand over it.
class CustomButton : public QPushButton {
    Q_OBJECT

  public:
    explicit CustomButton(QWidget* parent = nullptr);
};

}  // namespace tintwell::ui
