#pragma once

// The editing screen with a photo open, exporting through its save panel. The running version
// counts as rated, so that a finished export neither opens the file nor asks for a rating.

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QProgressDialog>
#include <QPushButton>

#include "ui/help/rate_app.h"
#include "ui/screen/screen_fixture.h"

namespace tintwell::testing {

class ExportTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        app->userDefaults().setString(ui::RateApp::kRatedVersionKey, TINTWELL_VERSION);
    }

    // Opens the panel, picks the format at formatIndex of its menu and the file out, and
    // confirms: the run starts.
    void exportThroughPanel(const std::string& out, int formatIndex = 0) {
        screen->btnExportDenoisedImageTapped();
        QFileDialog* panel = screen->savePanel();
        ASSERT_NE(panel, nullptr);
        screen->btnPopupFileFormat()->setCurrentIndex(formatIndex);
        panel->setOption(QFileDialog::DontConfirmOverwrite);
        confirm(panel, out);
    }

    // The panel's Save button with out as the chosen file.
    static void confirm(QFileDialog* panel, const std::string& out) {
        panel->selectFile(QString::fromStdString(out));
        // QFileDialog's own accept, which checks the name, is reached through QDialog's.
        static_cast<QDialog*>(panel)->accept();
    }

    bool waitForRun() {
        return QTest::qWaitFor([&] { return !screen->isExportRunning(); }, 60000);
    }

    void activateWindow() {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return window.isActiveWindow(); }, 2000));
    }

    static QByteArray fileBytes(const std::string& file, qint64 count = -1) {
        QFile in(QString::fromStdString(file));
        if (!in.open(QIODevice::ReadOnly)) return {};
        return count < 0 ? in.readAll() : in.read(count);
    }
};

}  // namespace tintwell::testing
