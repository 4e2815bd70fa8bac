#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <optional>

#include "platform/imageio/image_probe.h"
#include "ui/platform/dispatch.h"
#include "ui/shell/app_delegate.h"
#include "ui/shell/main_window_controller.h"
#include "ui/shell/window_snapshot.h"

// Starts the editor. It parses the command line, sets up image input and output, and launches the
// application delegate. It then either takes a window snapshot of the given photo or opens the
// photo once the event loop runs.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tintwell");
    QApplication::setOrganizationName("Tintwell");
    QApplication::setApplicationVersion(TINTWELL_VERSION);
    QApplication::setDesktopFileName("tintwell");

    QCommandLineParser parser;
    parser.setApplicationDescription("Colour-splash photo editor");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument("PHOTO", "A photo to open at start.", "[PHOTO]");
    const QCommandLineOption snapshot(
        "snapshot",
        "Write a PNG picture of the editor's window to OUT once PHOTO is shown, then quit.", "OUT");
    parser.addOption(snapshot);
    // process() handles --help and --version itself and ends the program there.
    parser.process(app);

    tintwell::platform::imageio::initialise();
    tintwell::ui::AppDelegate delegate;
    delegate.applicationDidFinishLaunching();
    std::optional<std::string> photo;
    if (!parser.positionalArguments().isEmpty()) {
        // Made absolute against the current directory now, so opening the photo later does not
        // depend on that directory.
        photo = QFileInfo(parser.positionalArguments().first()).absoluteFilePath().toStdString();
    }
    std::optional<tintwell::ui::WindowSnapshot> picture;
    if (parser.isSet(snapshot)) {
        // In snapshot mode the WindowSnapshot takes over showing the photo. It lives in main's
        // scope, so it stays alive through exec().
        picture.emplace(delegate, parser.value(snapshot).toStdString(), photo);
        picture->start();
    } else if (photo) {
        // Once the event loop runs, so that an alert about the photo has its window to sit on.
        tintwell::ui::dispatchMain(
            [&delegate, photo] { delegate.myWindowController()->photoDraggedWithPath(*photo); });
    }
    return QApplication::exec();
}
