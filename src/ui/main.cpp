#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "adjust/settings_file.h"
#include "platform/imageio/image_probe.h"
#include "ui/platform/dispatch.h"
#include "ui/shell/app_delegate.h"
#include "ui/shell/main_window_controller.h"
#include "ui/shell/window_snapshot.h"

namespace {

// The file, or why it cannot be used.
tintwell::adjust::SettingsFileResult readSnapshotSettings(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {{}, "cannot read " + path};
    std::ostringstream text;
    text << in.rdbuf();
    tintwell::adjust::SettingsFileResult parsed = tintwell::adjust::parseSettingsFile(text.str());
    if (!parsed.ok()) parsed.error = path + ": " + parsed.error;
    return parsed;
}

}  // namespace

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
    const QCommandLineOption settings(
        "settings", "With --snapshot: type these settings (a render settings file) first.",
        "SETTINGS.json");
    parser.addOption(settings);
    const QCommandLineOption effect(
        "effect",
        "With --snapshot: press this effect's button first (None, Soft, Dreamy, "
        "Highlight).",
        "E");
    parser.addOption(effect);
    const QCommandLineOption strokes(
        "strokes", "With --snapshot: paint the strokes of FILE (a stroke file) before the picture.",
        "FILE");
    parser.addOption(strokes);
    parser.process(app);

    tintwell::ui::SnapshotScript script;
    if (parser.isSet(settings)) {
        const auto parsed = readSnapshotSettings(parser.value(settings).toStdString());
        if (!parsed.ok()) {
            std::fprintf(stderr, "tintwell: %s\n", parsed.error.c_str());
            return 2;
        }
        script.settings = parsed.settings;
    }
    if (parser.isSet(effect)) script.effect = parser.value(effect).toStdString();
    if (parser.isSet(strokes)) script.strokes = parser.value(strokes).toStdString();

    tintwell::platform::imageio::initialise();
    tintwell::ui::AppDelegate delegate;
    delegate.setOffersQuickTour(!parser.isSet(snapshot));
    delegate.applicationDidFinishLaunching();
    std::optional<std::string> photo;
    if (!parser.positionalArguments().isEmpty()) {
        photo = QFileInfo(parser.positionalArguments().first()).absoluteFilePath().toStdString();
    }
    std::optional<tintwell::ui::WindowSnapshot> picture;
    if (parser.isSet(snapshot)) {
        picture.emplace(delegate, parser.value(snapshot).toStdString(), photo, script);
        picture->start();
    } else if (photo) {
        // Once the event loop runs, so that an alert about the photo has its window to sit on.
        tintwell::ui::dispatchMain(
            [&delegate, photo] { delegate.myWindowController()->photoDraggedWithPath(*photo); });
    }
    return QApplication::exec();
}
