// tintwell --snapshot, run as a whole process on the offscreen screen of the tests.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

struct EditorRun {
    int exitCode = -1;
    QString errors;
};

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
    EXPECT_TRUE(run.errors.contains("ERROR_DAMAGED_FILE")) << run.errors.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

// A photo of one colour and a stroke file in the folder; their paths.
std::pair<QString, QString> photoAndStrokes(const QTemporaryDir& folder, QSize size,
                                            const char* strokesJson) {
    const QString photo = folder.filePath("photo.jpg");
    QImage pixels(size, QImage::Format_RGB32);
    pixels.fill(QColor(30, 120, 200));
    EXPECT_TRUE(pixels.save(photo));
    const QString strokes = folder.filePath("strokes.json");
    QFile file(strokes);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(strokesJson);
    return {photo, strokes};
}

TEST(WindowSnapshot, PaintsTheStrokeFileBeforeThePicture) {
    QTemporaryDir folder;
    const auto [photo, strokes] =
        photoAndStrokes(folder, {640, 480}, R"({"canvas": {"width": 640, "height": 480},
        "strokes": [{"mode": "native", "diameter": 40, "hardness": 100,
                     "points": [[100, 240], [300, 240], [540, 240]]}]})");
    const QString plain = folder.filePath("plain.png");
    const QString painted = folder.filePath("painted.png");
    ASSERT_EQ(runEditor({"--snapshot", plain, photo}).exitCode, 0);
    const EditorRun run = runEditor({"--snapshot", painted, photo, "--strokes", strokes});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QImage before(plain);
    const QImage after(painted);
    ASSERT_EQ(after.size(), before.size());
    // Pixels grey in the plain picture that show the photo's blue once painted: the stroke
    // covers about 130 x 570 photo pixels, shown at about half that in the window.
    int turnedBlue = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            const QColor a = after.pixelColor(x, y);
            const QColor b = before.pixelColor(x, y);
            if (std::abs(b.red() - b.blue()) < 10 && a.blue() - a.red() > 120) ++turnedBlue;
        }
    }
    EXPECT_GT(turnedBlue, 3000);
}

TEST(WindowSnapshot, AMalformedStrokeFileEndsWithItsProblem) {
    QTemporaryDir folder;
    const auto [photo, strokes] = photoAndStrokes(folder, {64, 48}, R"({"canvas": {"width": 64}})");
    const QString out = folder.filePath("editor.png");
    const EditorRun run = runEditor({"--snapshot", out, photo, "--strokes", strokes});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains("strokes.json")) << run.errors.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

}  // namespace
