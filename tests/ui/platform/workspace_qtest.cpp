/*
 * Checks the workspace helpers. One group tests whether a path lies in a freedesktop trash folder,
 * either for a given data home and user id or for the data home taken from XDG_DATA_HOME. Another
 * group tests how a file's MIME type is found: from its content first, from its name when the file
 * does not exist, and as a folder type for directories. isImageFile and typeConformsToImage are
 * checked to accept the image/ types shown and to refuse text, an application type that merely
 * mentions image, and the empty string.
 */
#include "ui/platform/workspace.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <string>

namespace tintwell::ui {
namespace {

struct TrashCase {
    const char* path;
    bool inTrash;
};

TEST(Workspace, FreedesktopTrashFolders) {
    const std::string dataHome = "/home/ann/.local/share";
    // Matching ignores case and resolves "." and ".." before comparing. A volume's .Trash-<uid> or
    // .Trash/<uid> counts only for uid 1000. A folder merely named Trash or Trashcan, or a trash
    // under another home, does not count.
    const TrashCase cases[] = {
        {"/home/ann/.local/share/Trash/files/a.jpg", true},
        {"/home/ann/.local/share/Trash/files/sub/a.jpg", true},
        {"/HOME/ANN/.LOCAL/SHARE/TRASH/files/a.jpg", true},
        {"/home/ann/.local/share/./Trash/files/a.jpg", true},
        {"/home/ann/Pictures/../.local/share/Trash/files/a.jpg", true},
        {"/media/ann/usb/.Trash-1000/files/a.jpg", true},
        {"/media/ann/usb/.trash-1000/files/a.jpg", true},
        {"/media/ann/usb/.Trash/1000/files/a.jpg", true},
        {"/media/ann/usb/.Trash-1001/files/a.jpg", false},
        {"/media/ann/usb/.Trash/1001/files/a.jpg", false},
        {"/home/ann/.local/share/Trashcan/a.jpg", false},
        {"/home/ann/Pictures/Trash/a.jpg", false},
        {"/home/ann/Pictures/a.jpg", false},
        {"/home/bob/.local/share/Trash/files/a.jpg", false},
    };
    for (const auto& [path, inTrash] : cases) {
        // The streamed path names the failing case in the test output.
        EXPECT_EQ(isInTrash(path, dataHome, 1000), inTrash) << path;
    }
    // The data home is given with a trailing slash and must still match the folder that follows
    // it.
    EXPECT_TRUE(isInTrash("/data/Trash/files/a.jpg", "/data/", 1000)) << "trailing slash";
}

TEST(Workspace, HomeTrashFollowsXdgDataHome) {
    // The test runner points XDG_DATA_HOME at a folder of the build tree.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    ASSERT_NE(dataHome, nullptr);
    // The overload without a data home or uid reads the data home from the environment.
    EXPECT_TRUE(isInTrash(std::string(dataHome) + "/Trash/files/photo.png"));
    EXPECT_FALSE(isInTrash(std::string(dataHome) + "/photo.png"));
}

class FileTypeTest : public ::testing::Test {
  protected:
    std::string path(const std::string& name) const {
        return (std::filesystem::path(folder.path().toStdString()) / name).string();
    }
    // Writes real PNG content under any name, so the name and the content can disagree.
    std::string writePng(const std::string& name) const {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(QString::fromStdString(path(name)), "PNG"));
        return path(name);
    }
    // Writes plain text under any name, which gives a file named like a picture that holds no
    // picture.
    std::string writeText(const std::string& name) const {
        std::FILE* out = std::fopen(path(name).c_str(), "w");
        std::fputs("plain words, no picture\n", out);
        std::fclose(out);
        return path(name);
    }
    QTemporaryDir folder;
};

TEST_F(FileTypeTest, ContentDecidesBeforeTheName) {
    EXPECT_EQ(typeOfFile(writePng("photo.png")), "image/png");
    // PNG bytes under a .txt name are still reported as image/png, because the content is read
    // first.
    EXPECT_EQ(typeOfFile(writePng("photo.txt")), "image/png");
    EXPECT_TRUE(isImageFile(writePng("no-suffix")));
    EXPECT_FALSE(isImageFile(writeText("notes.jpg")));
}

TEST_F(FileTypeTest, NameDecidesWhenThereIsNoContent) {
    // The file is never written, so only its extension can give the type.
    EXPECT_EQ(typeOfFile(path("gone.jpg")), "image/jpeg");
    EXPECT_FALSE(isImageFile(path("gone.doc")));
}

TEST_F(FileTypeTest, FoldersAreNoImages) {
    // A directory named like a JPEG must be reported as a directory, not by its extension.
    std::filesystem::create_directory(path("album.jpg"));
    EXPECT_EQ(typeOfFile(path("album.jpg")), "inode/directory");
    EXPECT_FALSE(isImageFile(path("album.jpg")));
}

TEST(Workspace, ImageConformanceIsTheImageMimeFamily) {
    EXPECT_TRUE(typeConformsToImage("image/jpeg"));
    EXPECT_TRUE(typeConformsToImage("image/heif"));
    EXPECT_FALSE(typeConformsToImage("text/plain"));
    EXPECT_FALSE(typeConformsToImage("application/image"));
    EXPECT_FALSE(typeConformsToImage(""));
}

}  // namespace
}  // namespace tintwell::ui
