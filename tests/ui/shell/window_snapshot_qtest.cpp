// tintwell --snapshot, run as a whole process on the offscreen screen of the tests.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// One editor run: the exit code, -1 until filled in, and the standard error output, decoded as
// local 8-bit text.
struct EditorRun {
    int exitCode = -1;
    QString errors;
};

// Runs the executable the TINTWELL_EDITOR macro names and waits up to 90 seconds. A timeout
// records a failed expectation but still returns what was read.
EditorRun runEditor(const QStringList& arguments) {
    QProcess editor;
    editor.start(QStringLiteral(TINTWELL_EDITOR), arguments);
    EXPECT_TRUE(editor.waitForFinished(90000));
    return {editor.exitCode(), QString::fromLocal8Bit(editor.readAllStandardError())};
}

TEST(WindowSnapshot, PicturesTheMainWindowOnceThePhotoIsShown) {
    QTemporaryDir folder;
    const QString photo = folder.filePath("photo.jpg");
    QImage pixels(640, 480, QImage::Format_RGB32);
    pixels.fill(QColor(30, 120, 200));
    ASSERT_TRUE(pixels.save(photo));
    const QString out = folder.filePath("editor.png");

    const EditorRun run = runEditor({"--snapshot", out, photo});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QImage picture(out);
    EXPECT_EQ(picture.size(), QSize(1250, 830));
}

TEST(WindowSnapshot, ARefusedPhotoEndsWithItsErrorKey) {
    QTemporaryDir folder;
    const QString out = folder.filePath("editor.png");
    const EditorRun run = runEditor({"--snapshot", out, folder.filePath("missing.jpg")});
    EXPECT_EQ(run.exitCode, 1);
    // A missing photo must exit with code 1, name its error key on standard error, and leave no
    // snapshot file behind.
    EXPECT_TRUE(run.errors.contains("ERROR_DAMAGED_FILE")) << run.errors.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

}  // namespace
