#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <string_view>

#include "ui/platform/desktop_applications.h"

class QMenu;
class QWidget;

namespace tintwell::ui {

// The sharing services of a Linux desktop, offered as a menu: copy the image to the
// clipboard, send it by e-mail (xdg-email --attach), or open it in another application (the
// desktop entries that open its type). Programs get their arguments as a list, never through a
// shell.
class SharingServicePicker : public QObject {
    Q_OBJECT

  public:
    enum class Service { CopyToClipboard, SendByEmail, OpenWith };
    struct Choice {
        Service service = Service::CopyToClipboard;
        DesktopApplication application;  // OpenWith only
    };

    // How programs run; tests replace both so that nothing starts.
    struct Programs {
        // Runs the program to its end and answers whether it succeeded (exit status 0).
        std::function<void(const QString& program, const QStringList& arguments,
                           std::function<void(bool succeeded)> done)>
            run;
        // Starts the program on its own; false when it could not be started.
        std::function<bool(const QString& program, const QStringList& arguments)> start;
    };

    using Localizer = std::function<std::string(std::string_view key)>;

    SharingServicePicker(Localizer localize, QObject* parent = nullptr);

    // Unset members keep the real ones.
    void setPrograms(Programs programs);

    // Pops the menu up under anchor, with the applications for files of mimeType; choose is
    // called with the service picked, not at all when the menu is dismissed.
    void showRelativeToView(QWidget* anchor, const QString& mimeType,
                            std::function<void(const Choice&)> choose);
    // The menu while it is shown.
    QMenu* menu() const;

    static void copyImage(const QImage& image);
    void sendByEmail(const QString& file, std::function<void(bool succeeded)> done);
    // False when the application's command is malformed or could not be started.
    bool openWith(const DesktopApplication& application, const QString& file);

  private:
    QString text(std::string_view key) const;

    Localizer localize_;
    Programs programs_;
    QPointer<QMenu> menu_;
};

}  // namespace tintwell::ui
