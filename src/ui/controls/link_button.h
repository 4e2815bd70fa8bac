#pragma once

#include <QPushButton>

namespace tintwell::ui {

// A button that looks like a link: white underlined caption, no frame, pointing hand.
class LinkButton : public QPushButton {
    Q_OBJECT

  public:
    explicit LinkButton(QWidget* parent = nullptr);
};

}  // namespace tintwell::ui
