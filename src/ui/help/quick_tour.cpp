/*
 * Shows the first-start tour: a local HTML page in a text browser inside a tool-style rounded
 * window, centred over the host and attached to it once shown. showOnFirstStart uses up the
 * first-start flag and schedules showTipsScreen after kStartDelaySeconds. That call positions the
 * window, loads the page only the first time, and schedules showing and activating it
 * kShowDelaySeconds later. tourOperationForLink maps clicked links to one of two operations:
 * closing the tour, which detaches, closes and runs the load-window hook, or the maker-site hook.
 * Links it does not map are ignored.
 */
#include "ui/help/quick_tour.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/resources.h"
#include "ui/controls/custom_scroll.h"
#include "ui/controls/rounded_window.h"
#include "ui/help/tour_links.h"
#include "ui/platform/user_defaults.h"

namespace tintwell::ui {

namespace {

// Tall enough for the whole page, and within the main window's smallest height (700).
constexpr QSize kTourSize{740, 660};
constexpr int kPageInset = 8;

// Truncating conversion of a delay in seconds to the whole milliseconds QTimer takes.
int milliseconds(double seconds) { return int(seconds * 1000); }

}  // namespace

QuickTour::QuickTour(QWidget* host, Hooks hooks)
    : host_(host),
      hooks_(std::move(hooks)),
      winTips_(std::make_unique<RoundedWindow>(nullptr, Qt::Tool)) {
    winTips_->setObjectName("winTips");
    // Closing the tour leads to the load window, never out of the editor.
    winTips_->setAttribute(Qt::WA_QuitOnClose, false);
    winTips_->resize(kTourSize);
    auto* layout = new QVBoxLayout(winTips_.get());
    // The inset keeps the page off the rounded corners, since only the background is rounded.
    layout->setContentsMargins(kPageInset, kPageInset, kPageInset, kPageInset);
    webViewTips_ = new QTextBrowser(winTips_.get());
    webViewTips_->setObjectName("webViewTips");
    // Links never navigate: the page's own links are dispatched below, others are dropped.
    webViewTips_->setOpenLinks(false);
    webViewTips_->setOpenExternalLinks(false);
    webViewTips_->setFrameShape(QFrame::NoFrame);
    webViewTips_->setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; }"));
    // The custom scroll bar replaces the browser's default one, and the browser takes ownership of
    // it.
    webViewTips_->setVerticalScrollBar(new CustomScroll(Qt::Vertical));
    layout->addWidget(webViewTips_);
    // Because opening links is turned off, each click arrives here instead of navigating.
    connect(webViewTips_, &QTextBrowser::anchorClicked, this, &QuickTour::linkClicked);
}

QuickTour::~QuickTour() = default;

bool QuickTour::takeFirstStart(UserDefaults& defaults) {
    // A missing key reads as "yes"; any other stored value means the tour was already taken.
    if (defaults.stringForKey(kFirstTimeKey).value_or("yes") != "yes") return false;
    defaults.setString(kFirstTimeKey, "no");
    // The flag is stored and flushed before the tour is even scheduled, so it counts as taken
    // whether or not the window later appears.
    defaults.synchronize();
    return true;
}

bool QuickTour::showOnFirstStart(UserDefaults& defaults) {
    if (!takeFirstStart(defaults)) return false;
    // The timer is bound to this object, so it does not fire once the tour is destroyed.
    QTimer::singleShot(milliseconds(kStartDelaySeconds), this, &QuickTour::showTipsScreen);
    return true;
}

void QuickTour::showTipsScreen() {
    setTipsWinFrame();
    // The page loads once; later calls only reposition the window and show it again.
    if (!isTipsDisplayed_) {
        const auto page = platform::resourceDir() / "tour" / "indexTips.html";
        webViewTips_->setSource(QUrl::fromLocalFile(QString::fromStdString(page.string())));
        isTipsDisplayed_ = true;
    }
    // The window appears only when this timer fires, not here.
    QTimer::singleShot(milliseconds(kShowDelaySeconds), this, &QuickTour::showIntroTipsAfetrLoad);
}

void QuickTour::setTipsWinFrame() {
    // Over the host window; before any window is on screen, over the screen's free area.
    QRect over;
    if (host_ && host_->isVisible()) {
        over = host_->frameGeometry();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        over = screen->availableGeometry();
    }
    const QSize size = winTips_->size();
    // Example: a 740x660 tour over a host at (100, 50) sized 1000x700 lands at (230, 70).
    winTips_->move(over.topLeft() +
                   QPoint((over.width() - size.width()) / 2, (over.height() - size.height()) / 2));
}

void QuickTour::showIntroTipsAfetrLoad() {
    // The window is attached only when the host is on screen; otherwise it stands alone.
    if (host_ && host_->isVisible()) attachment_.attach(winTips_.get(), host_);
    winTips_->show();
    winTips_->raise();
    winTips_->activateWindow();
}

void QuickTour::closeQuickTourClicked() {
    // First detach, then close, then run the hook that shows the load window.
    attachment_.detach();
    winTips_->close();
    if (hooks_.setupAndShowLoadImageWindow) hooks_.setupAndShowLoadImageWindow();
}

void QuickTour::companylinkClicked() {
    if (hooks_.openMakerSite) hooks_.openMakerSite();
}

void QuickTour::linkClicked(const QUrl& link) {
    const auto operation = tourOperationForLink(link);
    if (!operation) return;
    switch (*operation) {
        case TourOperation::closeQuickTourClicked:
            closeQuickTourClicked();
            break;
        case TourOperation::companylinkClicked:
            companylinkClicked();
            break;
    }
}

QWidget* QuickTour::winTips() const { return winTips_.get(); }

}  // namespace tintwell::ui
