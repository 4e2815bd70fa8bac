#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>

#include "platform/imageio/image_probe.h"
#include "ui/platform/dispatch.h"
#include "ui/shell/app_delegate.h"
#include "ui/shell/main_window_controller.h"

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
    parser.process(app);

    tintwell::platform::imageio::initialise();
    tintwell::ui::AppDelegate delegate;
    delegate.applicationDidFinishLaunching();
    if (!parser.positionalArguments().isEmpty()) {
        const std::string photo =
            QFileInfo(parser.positionalArguments().first()).absoluteFilePath().toStdString();
        // Once the event loop runs, so that an alert about the photo has its window to sit on.
        tintwell::ui::dispatchMain(
            [&delegate, photo] { delegate.myWindowController()->photoDraggedWithPath(photo); });
    }
    return QApplication::exec();
}
