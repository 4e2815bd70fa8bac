/*
 * Decides what follows each successful export and runs the rating question. exportDidSucceed reads
 * and bumps a counter kept in the user defaults, then, after a short delay, either asks through
 * hooks_.ask or opens the output through hooks_.openOutputFolder. alertDidEndClose marks the
 * version as rated only once the store page has opened. sheetQuestion builds a ready-made ask hook
 * from Qt message boxes.
 */
#include "ui/help/rate_app.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "ui/help/help_links.h"
#include "ui/platform/user_defaults.h"

namespace tintwell::ui {

RateApp::RateApp(UserDefaults& defaults, HelpLinks& links, Hooks hooks, std::string bundleVersion)
    : defaults_(defaults),
      links_(links),
      hooks_(std::move(hooks)),
      bundleVersion_(std::move(bundleVersion)) {}

std::function<void(std::string_view, RateApp::Answer)> RateApp::sheetQuestion(
    QWidget* window, std::function<std::string(std::string_view)> localize) {
    // The box opens window-modal and returns at once, and it deletes itself on close. The answer
    // runs later from finished and is true only when YES was the clicked button, so closing the
    // box any other way answers no.
    return [window, localize](std::string_view messageKey, Answer answer) {
        auto text = [&](std::string_view key) { return QString::fromStdString(localize(key)); };
        auto* box = new QMessageBox(window);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setIcon(QMessageBox::Question);
        box->setText(text(messageKey));
        QPushButton* yes = box->addButton(text("YES"), QMessageBox::YesRole);
        box->addButton(text("NO"), QMessageBox::NoRole);
        box->setDefaultButton(yes);
        box->setWindowModality(Qt::WindowModal);
        QObject::connect(box, &QMessageBox::finished, box,
                         [box, yes, answer] { answer(box->clickedButton() == yes); });
        box->open();
    };
}

void RateApp::performAfterDelay(double seconds, std::function<void()> block) {
    if (hooks_.performAfterDelay) {
        hooks_.performAfterDelay(seconds, std::move(block));
    } else {
        QTimer::singleShot(int(seconds * 1000), this, std::move(block));
    }
}

void RateApp::exportDidSucceed() {
    if (defaults_.stringForKey(kRatedVersionKey) == bundleVersion_) return;
    std::int64_t counter = defaults_.integerForKey(kCounterKey);
    // Counter trace from 1: stored values 1 and 2 open the file and store 2 and 3. Value 3 asks
    // and stores 0 + 1 = 1, so every third export asks.
    if (counter >= kExportsBetweenQuestions) {
        counter = 0;
        performAfterDelay(kQuestionDelaySeconds, [this] { showAlertForRateApp(); });
    } else {
        performAfterDelay(kOpenFileDelaySeconds, [this] {
            if (hooks_.openOutputFolder) hooks_.openOutputFolder();
        });
    }
    defaults_.setInteger(kCounterKey, counter + 1);
    defaults_.synchronize();
}

void RateApp::showAlertForRateApp() {
    if (hooks_.stopProgress) hooks_.stopProgress();
    // ask has no fallback, so it must be set before any question is shown.
    hooks_.ask("RATE_US_TITLE", [this](bool yes) { alertDidEndClose(yes); });
}

void RateApp::alertDidEndClose(bool returnCode) {
    if (!returnCode || !links_.openAppStorePage()) return;
    defaults_.setString(kRatedVersionKey, bundleVersion_);
    defaults_.synchronize();
}

}  // namespace tintwell::ui
