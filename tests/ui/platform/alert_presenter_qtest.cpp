/*
 * Tests AlertPresenter with a localiser that wraps each key in angle brackets, which shows which
 * key reached which field. runModal blocks in a modal loop, so answerNextModalBox queues a
 * zero-delay timer that runs inside that loop, records the box and accepts it. beginSheet must
 * return at once, leaving a window-modal box as a child of the window. An interceptor must receive
 * alerts instead of any box being shown.
 */
#include "ui/platform/alert_presenter.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace tintwell::ui {
namespace {

// For example, "OK" becomes "<OK>", which is also how the button text is checked.
std::string bracketed(std::string_view key) { return std::string("<").append(key).append(">"); }

struct Shown {
    QString text;
    QString informativeText;
    QStringList buttons;
    Qt::WindowModality modality = Qt::NonModal;
};

Shown describe(QMessageBox* box) {
    Shown shown{box->text(), box->informativeText(), {}, box->windowModality()};
    for (QAbstractButton* button : box->buttons()) shown.buttons << button->text();
    return shown;
}

// Records and closes the application-modal box once its event loop runs.
void answerNextModalBox(Shown& shown) {
    // Captures shown by reference. runModal returns only once the box is closed, so the timer runs
    // while shown still exists.
    QTimer::singleShot(0, [&shown] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* box = qobject_cast<QMessageBox*>(modal);
        // With no message box, the failure is recorded and any other modal widget is closed, so
        // runModal's loop does not hang.
        if (!box) {
            ADD_FAILURE() << "no message box is shown";
            if (modal) modal->close();
            return;
        }
        shown = describe(box);
        box->accept();
    });
}

TEST(AlertPresenter, ApplicationModalBoxShowsLocalizedTextsAndOneButton) {
    AlertPresenter presenter(bracketed);
    Shown shown;
    answerNextModalBox(shown);
    presenter.runModal(nullptr, "ERROR_CANT_OPEN", "ERROR_DAMAGED_FILE");
    EXPECT_EQ(shown.text, "<ERROR_CANT_OPEN>");
    EXPECT_EQ(shown.informativeText, "<ERROR_DAMAGED_FILE>");
    EXPECT_EQ(shown.buttons, QStringList{"<OK>"});
    EXPECT_EQ(shown.modality, Qt::ApplicationModal);
}

TEST(AlertPresenter, WithoutTitleTheMessageIsTheText) {
    AlertPresenter presenter(bracketed);
    Shown shown;
    answerNextModalBox(shown);
    // With an empty title, the message key moves into the main text and the informative text stays
    // empty.
    presenter.runModal(nullptr, "", "ERROR_CANT_PROCESS");
    EXPECT_EQ(shown.text, "<ERROR_CANT_PROCESS>");
    EXPECT_EQ(shown.informativeText, "");
}

TEST(AlertPresenter, SheetReturnsAtOnceAndBlocksOnlyItsWindow) {
    AlertPresenter presenter(bracketed);
    QWidget window;
    window.show();
    presenter.beginSheet(&window, "ERROR_CANT_OPEN", "ERROR_FORMAT_NOT_SUPPORTED");
    // The sheet's box is a child of the window, which is how the test finds it.
    auto* box = window.findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    const Shown shown = describe(box);
    EXPECT_EQ(shown.modality, Qt::WindowModal);
    EXPECT_EQ(shown.informativeText, "<ERROR_FORMAT_NOT_SUPPORTED>");
    // Accepted so that the box closes before the window is destroyed.
    box->accept();
}

TEST(AlertPresenter, InterceptorReceivesAlertsInsteadOfABox) {
    AlertPresenter presenter(bracketed);
    std::vector<Alert> alerts;
    // The interceptor receives the keys and the modality of both kinds of alert.
    presenter.setInterceptor([&](const Alert& alert) { alerts.push_back(alert); });
    presenter.runModal(nullptr, "ERROR_CANT_OPEN", "ERROR_DAMAGED_FILE");
    QWidget window;
    presenter.beginSheet(&window, "ERROR_CANT_SAVE_IMAGE", "ERROR_DEST_NOT_EXIST");
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].titleKey, "ERROR_CANT_OPEN");
    EXPECT_EQ(alerts[0].messageKey, "ERROR_DAMAGED_FILE");
    EXPECT_EQ(alerts[0].modality, Alert::Modality::Application);
    EXPECT_EQ(alerts[1].modality, Alert::Modality::Sheet);
    // With an interceptor set, the sheet creates no box under the window.
    EXPECT_EQ(window.findChild<QMessageBox*>(), nullptr);
}

}  // namespace
}  // namespace tintwell::ui
