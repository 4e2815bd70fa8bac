/*
 * Turns alert requests into warning message boxes. runModal and beginSheet only pack their two
 * keys and a modality into an Alert for present. present hands it to the interceptor when one is
 * set; otherwise it localizes the texts and shows a box with a single OK button.
 */
#include "ui/platform/alert_presenter.h"

#include <QMessageBox>
#include <QPushButton>

namespace tintwell::ui {

AlertPresenter::AlertPresenter(Localizer localize) : localize_(std::move(localize)) {}

void AlertPresenter::setInterceptor(Interceptor interceptor) {
    interceptor_ = std::move(interceptor);
}

void AlertPresenter::runModal(QWidget* parent, std::string_view titleKey,
                              std::string_view messageKey) {
    present(parent, {std::string(titleKey), std::string(messageKey), Alert::Modality::Application});
}

void AlertPresenter::beginSheet(QWidget* window, std::string_view titleKey,
                                std::string_view messageKey) {
    present(window, {std::string(titleKey), std::string(messageKey), Alert::Modality::Sheet});
}

void AlertPresenter::present(QWidget* parent, const Alert& alert) {
    if (interceptor_) {
        interceptor_(alert);
        return;
    }
    // An empty key gives an empty text without calling the localizer, so an alert with no title
    // makes the message the box's main text.
    auto text = [this](const std::string& key) {
        return key.empty() ? QString() : QString::fromStdString(localize_(key));
    };
    auto* box = new QMessageBox(parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::Warning);
    const QString title = text(alert.titleKey);
    const QString message = text(alert.messageKey);
    box->setText(title.isEmpty() ? message : title);
    if (!title.isEmpty()) box->setInformativeText(message);
    box->addButton(QString::fromStdString(localize_("OK")), QMessageBox::AcceptRole);
    // A sheet with no parent has no window to block, so it falls back to the application-modal
    // exec, which returns only after the user answers.
    if (alert.modality == Alert::Modality::Sheet && parent) {
        box->setWindowModality(Qt::WindowModal);
        box->open();
    } else {
        box->setWindowModality(Qt::ApplicationModal);
        box->exec();
    }
}

}  // namespace tintwell::ui
