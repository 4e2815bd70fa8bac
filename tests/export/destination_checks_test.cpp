/*
 * Tests the export destination checks against a real scratch folder. Each test gets a fresh folder
 * holding one small file. The helper that sets and clears the immutable attribute lets the lock
 * check be seen both ways, and the test is skipped where the file system or user cannot set that
 * attribute.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "export/destination_checks.h"
#include "support/scratch_folder.h"

namespace tintwell::exporting {
namespace {

namespace fs = std::filesystem;

class DestinationChecks : public ::testing::Test {
  protected:
    void SetUp() override {
        file_ = folder_ / "photo.jpg";
        // The file is written before every test, so it exists whenever a check runs.
        std::ofstream(file_) << "pixels";
    }
    // The folder cannot go while its file is immutable.
    void TearDown() override { setImmutable(false); }
    // Sets or clears the immutable attribute; false when this file system or user cannot.
    bool setImmutable(bool on) {
        const int fd = ::open(file_.c_str(), O_RDONLY);
        if (fd < 0) return false;
        int flags = 0;
        // The flags are read first so that the set call below changes only the immutable bit and
        // keeps the file's other flags. If the read fails, done is false and the && skips the set.
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }

    const testing::ScratchFolder folder_{"checks"};
    fs::path file_;
};

TEST_F(DestinationChecks, AvailabilityIsTheFilesExistence) {
    EXPECT_TRUE(checkForFileAvailabilityAtFilePath(file_.string()));
    // A name in the same folder that was never written counts as unavailable.
    EXPECT_FALSE(checkForFileAvailabilityAtFilePath((folder_ / "moved.jpg").string()));
}

TEST_F(DestinationChecks, LockedMeansTheImmutableAttribute) {
    EXPECT_FALSE(checkForLockedFile(file_.string()));
    // A missing file reads as not locked, not as an error.
    EXPECT_FALSE(checkForLockedFile((folder_ / "moved.jpg").string()));
    if (!setImmutable(true)) GTEST_SKIP() << "cannot set the immutable attribute here";
    EXPECT_TRUE(checkForLockedFile(file_.string()));
    setImmutable(false);
    // Once the attribute is cleared, the check must report the file unlocked again.
    EXPECT_FALSE(checkForLockedFile(file_.string()));
}

TEST_F(DestinationChecks, DestinationErrorNamesAMissingFolderOrDeniedAccess) {
    // A not-yet-written name in the existing folder is expected to give the access-denied code. A
    // path whose parent folder does not exist gives the not-exist code instead.
    EXPECT_EQ(showDestinationError((folder_ / "out.png").string()),
              "ERROR_ACCESS_DENIED_DEST_FOLDER");
    EXPECT_EQ(showDestinationError((folder_ / "gone" / "out.png").string()),
              "ERROR_DEST_NOT_EXIST");
}

}  // namespace
}  // namespace tintwell::exporting
