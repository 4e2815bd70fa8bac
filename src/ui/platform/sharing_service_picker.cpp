/*
 * Builds the share menu and carries out the chosen service. showRelativeToView fills a
 * self-deleting menu whose actions pass a Choice back to the caller, who then calls copyImage,
 * sendByEmail or openWith. The program hooks in programs_ start as runToEnd and startDetached, and
 * setPrograms swaps them one member at a time, so sendByEmail and openWith always go through the
 * current hooks.
 */
#include "ui/platform/sharing_service_picker.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QMenu>
#include <QProcess>
#include <QWidget>
#include <memory>
#include <utility>

namespace tintwell::ui {

namespace {

void runToEnd(const QString& program, const QStringList& arguments,
              std::function<void(bool)> done) {
    // The process has no parent; finish schedules its deletion once an outcome is known.
    auto* process = new QProcess;
    // One report only: a process that fails to start also finishes without an exit code.
    auto report = std::make_shared<std::function<void(bool)>>(std::move(done));
    auto finish = [process, report](bool succeeded) {
        // exchange empties the shared function before calling it, so whichever signal comes second
        // finds nothing to call.
        if (*report) std::exchange(*report, nullptr)(succeeded);
        process->deleteLater();
    };
    QObject::connect(process, &QProcess::finished, process,
                     [process, finish](int code, QProcess::ExitStatus status) {
                         finish(status == QProcess::NormalExit && code == 0);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [finish](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) finish(false);
                     });
    process->start(program, arguments);
}

bool startDetached(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

}  // namespace

SharingServicePicker::SharingServicePicker(Localizer localize, QObject* parent)
    : QObject(parent), localize_(std::move(localize)), programs_{runToEnd, startDetached} {}

void SharingServicePicker::setPrograms(Programs programs) {
    // A member left empty keeps its current hook.
    if (programs.run) programs_.run = std::move(programs.run);
    if (programs.start) programs_.start = std::move(programs.start);
}

QMenu* SharingServicePicker::menu() const { return menu_; }

QString SharingServicePicker::text(std::string_view key) const {
    return QString::fromStdString(localize_(key));
}

void SharingServicePicker::showRelativeToView(QWidget* anchor, const QString& mimeType,
                                              std::function<void(const Choice&)> choose) {
    // Closing the previous menu deletes it through WA_DeleteOnClose, and menu_, a QPointer, then
    // reads null.
    if (menu_) menu_->close();
    auto* menu = new QMenu(anchor);
    menu->setObjectName(QStringLiteral("sharingServicePicker"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Each action's slot captures its own copy of the Choice and the callback, so they outlive
    // this call.
    auto offer = [choose](QMenu* into, const QString& title, Choice choice) {
        QObject::connect(into->addAction(title), &QAction::triggered, into,
                         [choose, choice] { choose(choice); });
    };
    offer(menu, text("COPY_TO_CLIPBOARD"), {Service::CopyToClipboard, {}});
    offer(menu, text("SEND_BY_EMAIL"), {Service::SendByEmail, {}});
    QMenu* openWith = menu->addMenu(text("OPEN_WITH"));
    openWith->setObjectName(QStringLiteral("openWithMenu"));
    const auto applications =
        applicationsForMimeType(mimeType, applicationFolders(), {}, QLocale().name());
    for (const DesktopApplication& application : applications) {
        offer(openWith, application.name, {Service::OpenWith, application});
    }
    // With no applications, the submenu is still listed but disabled.
    openWith->setEnabled(!applications.empty());
    menu_ = menu;
    // Above the anchor, as the share button sits at the bottom of the screen.
    const QPoint corner = anchor->mapToGlobal(QPoint(0, 0));
    // Moving the anchor's top-left corner up by the menu's height puts the menu's bottom edge on
    // the anchor's top edge.
    menu->popup(corner - QPoint(0, menu->sizeHint().height()));
}

void SharingServicePicker::copyImage(const QImage& image) {
    QGuiApplication::clipboard()->setImage(image);
}

void SharingServicePicker::sendByEmail(const QString& file,
                                       std::function<void(bool succeeded)> done) {
    programs_.run(QStringLiteral("xdg-email"), {QStringLiteral("--attach"), file}, std::move(done));
}

bool SharingServicePicker::openWith(const DesktopApplication& application, const QString& file) {
    auto command = commandForExec(application.exec, file);
    if (!command) return false;
    // commandForExec never returns an empty list, so the first element, the program, always
    // exists.
    const QString program = command->takeFirst();
    return programs_.start(program, *command);
}

}  // namespace tintwell::ui
