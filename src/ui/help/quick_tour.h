#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <memory>

#include "ui/controls/child_window.h"

class QTextBrowser;
class QWidget;

namespace tintwell::ui {

class UserDefaults;
class RoundedWindow;
}  // namespace tintwell::ui

namespace tintwell::ui {

// The quick tour: a local page ("indexTips.html" of the resource folder's tour/ folder) in a
// text browser, in a rounded window centred over the host window and attached to it. The page
// can call exactly two operations, through its links: closing the tour, after which the
// load window is shown, and the maker's site.
class QuickTour : public QObject {
    Q_OBJECT

  public:
    static constexpr const char* kFirstTimeKey = "isFirstTime";
    static constexpr double kStartDelaySeconds = 0.3;
    static constexpr double kShowDelaySeconds = 0.5;

    struct Hooks {
        std::function<void()> setupAndShowLoadImageWindow;
        std::function<void()> openMakerSite;
    };

    // host: the window the tour is centred over and attached to (the main window).
    QuickTour(QWidget* host, Hooks hooks);
    ~QuickTour() override;

    // True on the first start: "isFirstTime" is "yes", or not yet stored, which counts as
    // "yes". The flag is then set to "no" and written at once, so the tour shows only once.
    static bool takeFirstStart(UserDefaults& defaults);

    // At start-up: on the first start the tour is scheduled and true answered (the caller
    // then leaves the load window until the tour closes); otherwise false.
    bool showOnFirstStart(UserDefaults& defaults);

    void showTipsScreen();
    void setTipsWinFrame();
    void showIntroTipsAfetrLoad();
    void closeQuickTourClicked();
    void companylinkClicked();
    // A link of the page followed: one of the two operations, or nothing.
    void linkClicked(const QUrl& link);

    QWidget* winTips() const;
    QTextBrowser* webViewTips() const { return webViewTips_; }
    bool isTipsDisplayed() const { return isTipsDisplayed_; }

  private:
    QPointer<QWidget> host_;
    Hooks hooks_;
    std::unique_ptr<RoundedWindow> winTips_;
    QTextBrowser* webViewTips_ = nullptr;
    ChildWindowAttachment attachment_;
    bool isTipsDisplayed_ = false;
};

}  // namespace tintwell::ui
