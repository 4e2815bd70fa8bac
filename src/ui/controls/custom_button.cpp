#include "ui/controls/custom_button.h"

namespace tintwell::ui::controls {

CustomButton::CustomButton(QWidget* parent) : QPushButton(parent) {
    setCursor(Qt::PointingHandCursor);
}

}  // namespace tintwell::ui::controls
