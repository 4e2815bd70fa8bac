#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli_runner.h"
#include "platform/string_table.h"
#include "support/scratch_folder.h"
#include "support/source_tree.h"

namespace tintwell::cli {
namespace {

namespace fs = std::filesystem;

std::string englishText(const char* key) {
    return platform::StringTable(testing::sourceStringTables(), {"en"})
        .getLocalizedStringForKey(key);
}

// A BMP of 2 x 2 pixels of 24 bits with this many bytes of rows (16 make them complete).
std::string bmp(std::size_t rowBytes) {
    std::string file("BM\0\0\0\0\0\0\0\0\x36\0\0\0", 14);
    file += std::string("\x28\0\0\0\x02\0\0\0\x02\0\0\0\x01\0\x18\0", 16);
    file += std::string(24, '\0');
    return file + std::string(rowBytes, '\x40');
}

// Standard error carries the key alone on its first line for scripts, then the key's English
// text after the file's name, then the decoder's own lines.
TEST(CliReport, KeyThenItsTextWithTheFileThenTheDecodersLines) {
    const testing::ScratchFolder folder;
    const auto path = [&](const std::string& name) { return folder.file(name); };
    // The probe reads only the header of the cut one; the decoder then fails.
    folder.write("cut.bmp", bmp(12));
    folder.write("whole.bmp", bmp(16));
    folder.write("notes.jpg", "just words\n");
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {"photo gone",
         {"render", path("gone.jpg"), "-o", path("out.jpg")},
         "ERROR_PHOTO_NOT_AVAILABLE\n" + path("gone.jpg") + ": " +
             englishText("ERROR_PHOTO_NOT_AVAILABLE") + "\n"},
        {"refused at the probe",
         {"convert", path("notes.jpg"), "-o", path("out.jpg")},
         "ERROR_DAMAGED_FILE\n" + path("notes.jpg") + ": " + englishText("ERROR_DAMAGED_FILE") +
             "\n"},
        {"refused by the decoder",
         {"render", path("cut.bmp"), "-o", path("out.jpg")},
         "ERROR_DAMAGED_FILE\n" + path("cut.bmp") + ": " + englishText("ERROR_DAMAGED_FILE") +
             "\nImage not created from image source.\n"},
        {"destination folder missing",
         {"convert", path("whole.bmp"), "-o", path("nowhere/out.png")},
         "ERROR_DEST_NOT_EXIST\n" + path("nowhere/out.png") + ": " +
             englishText("ERROR_DEST_NOT_EXIST") + "\n"},
    };
    for (const auto& c : cases) {
        const auto run = testing::runCli(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_EQ(run.err, c.err) << c.what;
    }
    EXPECT_NE(englishText("ERROR_DAMAGED_FILE"), "ERROR_DAMAGED_FILE");
    EXPECT_FALSE(fs::exists(path("out.jpg")));
}

}  // namespace
}  // namespace tintwell::cli
