/*
 * Tests SharingServicePicker and the desktop application helpers without starting any program.
 * setPrograms replaces two launchers with recorders: the first reports its outcome through a done
 * callback, and the second returns success directly. commandForExec turns a desktop entry's Exec
 * line into a program and argument list. applicationsForMimeType scans folders of desktop entries
 * for the applications that handle a MIME type.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ui/platform/desktop_applications.h"
#include "ui/platform/sharing_service_picker.h"

namespace tintwell::ui {
namespace {

// Programs are recorded, never started.
struct Recorded {
    QString program;
    QStringList arguments;
};

class SharingServices : public ::testing::Test {
  protected:
    void SetUp() override {
        // done is called at once with runSucceeds, so the result is known before sendByEmail
        // returns.
        picker.setPrograms({[this](const QString& program, const QStringList& arguments,
                                   std::function<void(bool)> done) {
                                ran.push_back({program, arguments});
                                done(runSucceeds);
                            },
                            [this](const QString& program, const QStringList& arguments) {
                                started.push_back({program, arguments});
                                return true;
                            }});
    }

    // The localiser returns each key unchanged.
    SharingServicePicker picker{[](std::string_view key) { return std::string(key); }};
    std::vector<Recorded> ran;
    std::vector<Recorded> started;
    bool runSucceeds = true;
};

TEST_F(SharingServices, EmailAttachesTheFileAsOneArgument) {
    // Spaces, quotes and shell characters stay inside the one argument.
    const QString file = QStringLiteral("/pictures/my \"photo\"; rm -rf $HOME.png");
    std::optional<bool> result;
    picker.sendByEmail(file, [&](bool succeeded) { result = succeeded; });
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0].program, QStringLiteral("xdg-email"));
    // The attachment is passed as "--attach" followed by the path, with no shell involved.
    EXPECT_EQ(ran[0].arguments, (QStringList{QStringLiteral("--attach"), file}));
    EXPECT_EQ(result, true);

    runSucceeds = false;
    picker.sendByEmail(file, [&](bool succeeded) { result = succeeded; });
    // The second call reports the launcher's false back to the caller.
    EXPECT_EQ(result, false) << "a failing mail program is reported";
}

TEST_F(SharingServices, OpenWithRunsTheDesktopEntrysCommand) {
    const QString file = QStringLiteral("/pictures/a b.png");
    // %f in the Exec line becomes the path as a single argument, even though the path contains a
    // space.
    EXPECT_TRUE(picker.openWith({"viewer.desktop", "Viewer", "", "viewer --new %f"}, file));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, QStringLiteral("viewer"));
    EXPECT_EQ(started[0].arguments, (QStringList{QStringLiteral("--new"), file}));
    // The unclosed quote makes the command malformed, so openWith returns false.
    EXPECT_FALSE(picker.openWith({"bad.desktop", "Bad", "", "viewer \"%f"}, file));
    EXPECT_EQ(started.size(), 1u) << "a malformed command starts nothing";
}

TEST(DesktopApplications, ExecLinesBecomeArgumentLists) {
    const QString file = QStringLiteral("/pictures/x y.png");
    struct Case {
        const char* exec;
        std::optional<QStringList> expected;
    };
    // %U gives a file URL with the space encoded, and %F gives the plain path. A quoted program
    // keeps its spaces, and %i with no icon is dropped. Backslashes escape characters inside
    // quotes, %% gives a literal %, and "" gives an empty argument. An unclosed quote or a blank
    // line gives no command.
    const Case cases[] = {
        {"eog %U", QStringList{"eog", "file:///pictures/x%20y.png"}},
        {"gimp-2.10 %F", QStringList{"gimp-2.10", file}},
        {"\"/opt/My App/bin/app\" --icon %i %f",
         QStringList{"/opt/My App/bin/app", "--icon", file}},
        {"sh -c \"echo \\\"\\$1\\\"\" %f", QStringList{"sh", "-c", "echo \"$1\"", file}},
        {"app 100%% %f", QStringList{"app", "100%", file}},
        {"app \"\" %f", QStringList{"app", "", file}},
        {"app \"unclosed %f", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exec);
        EXPECT_EQ(commandForExec(QString::fromUtf8(c.exec), file), c.expected);
    }
}

TEST(DesktopApplications, ListsTheShownApplicationsForTheType) {
    QTemporaryDir user;
    QTemporaryDir system;
    // On failure the ASSERT returns only from this lambda.
    auto write = [](const QTemporaryDir& dir, const char* name, const char* text) {
        QFile out(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    };
    // Only Viewer survives the first lookup, and it shows its German name because the locale is
    // de_DE.
    write(system, "viewer.desktop",
          "[Desktop Entry]\nType=Application\nName=Viewer\nName[de]=Betrachter\n"
          "MimeType=image/png;image/jpeg;\nExec=viewer %f\n");
    write(system, "painter.desktop",
          "[Desktop Entry]\nType=Application\nName=Painter\nMimeType=image/*;\nExec=painter %U\n");
    // NoDisplay keeps it off the list.
    write(system, "hidden.desktop",
          "[Desktop Entry]\nType=Application\nName=Hidden\nNoDisplay=true\n"
          "MimeType=image/png;\nExec=hidden %f\n");
    // Left out even though it handles image/png, because its Exec line takes no file.
    write(system, "nofile.desktop",
          "[Desktop Entry]\nType=Application\nName=NoFile\nMimeType=image/png;\nExec=nofile\n");
    // Handles only text/plain, so it does not match image/png.
    write(system, "text.desktop",
          "[Desktop Entry]\nType=Application\nName=Text\nMimeType=text/plain;\nExec=text %f\n");
    // TryExec names a program that cannot be found, so it is left out.
    write(system, "gone.desktop",
          "[Desktop Entry]\nType=Application\nName=Gone\nMimeType=image/png;\n"
          "TryExec=no-such-program-here\nExec=gone %f\n");
    // The user's entry of the same ID hides the system's.
    write(user, "painter.desktop",
          "[Desktop Entry]\nType=Application\nName=Painter\nHidden=true\n");

    // The user folder is listed first, so its Hidden entry for painter.desktop removes the system
    // Painter.
    const auto found =
        applicationsForMimeType("image/png", {user.path(), system.path()}, {}, "de_DE");
    std::vector<QString> names;
    for (const auto& application : found) names.push_back(application.name);
    EXPECT_EQ(names, std::vector<QString>{"Betrachter"});

    const auto withoutViewer =
        applicationsForMimeType("image/png", {system.path()}, "viewer.desktop", "en_GB");
    names.clear();
    for (const auto& application : withoutViewer) names.push_back(application.name);
    EXPECT_EQ(names, std::vector<QString>{"Painter"});
}

}  // namespace
}  // namespace tintwell::ui
