#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <string>

#include "platform/notification_center.h"
#include "ui/shell/file_dragging_view.h"
#include "ui/shell/mouse_down_view.h"

class QFileDialog;
class QLabel;
class QMainWindow;
class QPushButton;

namespace Ui {
class LoadImageWindow;
class MainWindow;
}  // namespace Ui

namespace tintwell::ui {

class AppDelegate;
class MainScreenViewController;

// Greets the user with the load window, takes the first photo (open panel, drop, command
// line), then creates the editing screen in the main window and hands the photo over to it.
class MainWindowController : public QObject,
                             public FileDraggingViewDelegate,
                             public MouseDownViewDelegate {
    Q_OBJECT

  public:
    static constexpr QSize loadWindowSize{1000, 700};
    static constexpr QSize mainWindowSize{1250, 830};
    static constexpr QSize mainWindowMinimumSize{1000, 700};
    // The main window starts this long after the photo was accepted, so that the user sees
    // the finished editing screen rather than its construction.
    static constexpr double handOverDelaySeconds = 0.5;

    // The main window's frame inside the available area of a screen: centred, at its start
    // size (or the available size when the screen is smaller).
    static QRect mainWindowFrameForScreen(const QRect& available);
    // A dragged window's new top-left corner: its top edge stays on the screen.
    static QPoint clampedWindowOrigin(const QPoint& origin, const QRect& available);

    explicit MainWindowController(AppDelegate& app);
    ~MainWindowController() override;

    void showWindow();
    void setLocalizedStrings();

    void btnLoadImageTapped();
    // The prompt under the welcome text opens the panel too.
    void btnLoadLabelTapped();
    void btnCloseOnLoadWinTapped();
    // Ends the open panel: accepted with the chosen files, or cancelled.
    void loadImagePanelDidEnd(bool accepted, const QStringList& files);

    void loadImageWithPath(const std::string& path);
    void photoDraggedWithPath(const std::string& path) override;
    bool checkForCorruptFileAtPath(const std::string& path) const;
    void showAlertWithTitle(const std::string& titleKey, const std::string& messageKey);

    void setupAndShowMainScreen();
    void changeViewController(int index);

    void mouseDown(QMouseEvent* event, MouseDownView* view) override;
    void mouseDragged(QMouseEvent* event, MouseDownView* view) override;
    void mouseUp(QMouseEvent* event, MouseDownView* view) override;

    void btnOpenFileFromMenuTapped();
    void btncloseFileFromMenuTapped();

    QMainWindow* windowMain() const { return windowMain_.get(); }
    QWidget* winLoadImage() const { return winLoadImage_.get(); }
    FileDraggingView* dragDropView() const;
    MouseDownView* vwMouseDownLoadImage() const;
    QPushButton* btnLoadimage() const;
    QLabel* lblWelcomeTo() const;
    QLabel* lblLoadImg() const;
    QWidget* mainScreenView() const;
    MainScreenViewController* mainScreenViewController() const {
        return mainScreenViewController_.get();
    }
    MainScreenViewController* myCurrentViewController() const { return myCurrentViewController_; }
    bool isImageLoadedOnce() const { return isImageLoadedOnce_; }
    QPoint initialLocation() const { return initialLocation_; }
    // The open panel while it is shown, else null.
    QFileDialog* openPanel() const { return openPanel_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void initSetup();
    void setupAndShowLoadImageWindow();
    void closeLoadWindow();

    AppDelegate& app_;
    platform::ObserverToken observers_;
    std::unique_ptr<Ui::LoadImageWindow> loadUi_;
    std::unique_ptr<Ui::MainWindow> mainUi_;
    std::unique_ptr<QWidget> winLoadImage_;
    std::unique_ptr<QMainWindow> windowMain_;
    std::unique_ptr<MainScreenViewController> mainScreenViewController_;
    MainScreenViewController* myCurrentViewController_ = nullptr;
    QFileDialog* openPanel_ = nullptr;
    QTimer liveResizeEnd_;
    bool isImageLoadedOnce_ = false;
    QPoint initialLocation_;
    QPoint promptPressedAt_;
};

}  // namespace tintwell::ui
