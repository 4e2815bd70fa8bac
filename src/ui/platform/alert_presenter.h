#pragma once

#include <functional>
#include <string>
#include <string_view>

class QWidget;

namespace tintwell::ui {

// One warning with a title, a message and a single "OK" button. Title and message are keys
// of the string table; an empty title shows the message alone.
struct Alert {
    enum class Modality {
        Application,  // blocks the whole application until answered
        Sheet,        // blocks only its window; the caller continues at once
    };

    std::string titleKey;
    std::string messageKey;
    Modality modality = Modality::Application;
};

// Shows alerts as message boxes with their texts looked up through the given function.
// An interceptor, when set, receives every alert instead of a message box being shown,
// so that tests and scripted runs never block.
class AlertPresenter {
  public:
    using Localizer = std::function<std::string(std::string_view key)>;
    using Interceptor = std::function<void(const Alert&)>;

    explicit AlertPresenter(Localizer localize);

    void setInterceptor(Interceptor interceptor);

    // Application-modal: returns after the user has answered.
    void runModal(QWidget* parent, std::string_view titleKey, std::string_view messageKey);
    // Window-modal on the window of parent: returns at once.
    void beginSheet(QWidget* window, std::string_view titleKey, std::string_view messageKey);

  private:
    void present(QWidget* parent, const Alert& alert);

    Localizer localize_;
    Interceptor interceptor_;
};

}  // namespace tintwell::ui
