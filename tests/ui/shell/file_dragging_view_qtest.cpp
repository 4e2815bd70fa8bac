/*
 * Tests which drags the drop-target view accepts and how a drop hands paths to its delegate. A
 * drag is accepted only when every item is a local image file, and a refused drag switches the
 * highlight off. A drop passes on only the first image unless the view allows multiple files, and
 * the hand-over happens only once the event loop runs after the drop. The fixture shows the view
 * at 200 x 200 with a recording delegate, and the shell fixture's helpers build the dragged-file
 * data and send the drag events.
 */
#include "ui/shell/file_dragging_view.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ui/shell_fixture.h"

namespace tintwell::ui {
namespace {

// Keeps every handed-over path in arrival order, so a test can compare the whole sequence and
// catch extra or repeated hand-overs.
struct RecordingDelegate : FileDraggingViewDelegate {
    void photoDraggedWithPath(const std::string& path) override { paths.push_back(path); }
    std::vector<std::string> paths;
};

class FileDraggingViewTest : public testing::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The delegate is wired before the view is shown, so every event the test sends can reach
        // the recorder.
        view.delegate = &delegate;
        view.resize(200, 200);
        view.show();
    }
    FileDraggingView view;
    RecordingDelegate delegate;
};

TEST_F(FileDraggingViewTest, AcceptsADragOnlyWhenEveryItemIsALocalImage) {
    const std::string photo = writePhoto("a.png");
    const std::string other = writePhoto("b.jpg");
    const std::string text = writeText("notes.txt");
    const std::string folder = path("album");
    std::filesystem::create_directory(folder);
    struct Case {
        const char* what;
        std::vector<std::string> paths;
        bool accepted;
    };
    // A text file or a folder refuses the whole drag wherever it stands in the list, and an empty
    // list is refused too.
    const Case cases[] = {
        {"one photo", {photo}, true},
        {"two photos", {photo, other}, true},
        {"photo then text", {photo, text}, false},
        {"text then photo", {text, photo}, false},
        {"photo and folder", {photo, folder}, false},
        {"nothing", {}, false},
    };
    for (const auto& [what, paths, accepted] : cases) {
        // The highlight is set before each drag so a refusal can be seen switching it off;
        // accepted cases do not check it.
        view.setIsHighlighted(true);
        const auto data = testing::draggedFiles(paths);
        EXPECT_EQ(testing::dragEnter(&view, data.get()), accepted) << what;
        if (!accepted) {
            EXPECT_FALSE(view.isHighlighted()) << what;
        }
    }

    // Data holding a non-file URL, or only plain text naming an image, is refused as well.
    QMimeData remote;
    remote.setUrls({QUrl("https://example.org/a.jpg")});
    EXPECT_FALSE(testing::dragEnter(&view, &remote));
    QMimeData words;
    words.setText("a.jpg");
    EXPECT_FALSE(testing::dragEnter(&view, &words));
}

TEST_F(FileDraggingViewTest, DropHandsOverTheFirstImageOnly) {
    const std::string first = writePhoto("first.png");
    const std::string second = writePhoto("second.png");
    testing::drop(&view, testing::draggedFiles({first, second}).get());
    EXPECT_EQ(delegate.paths, std::vector<std::string>{first});
}

// A drag mixing a photo with a text file is refused, so its drop reaches no delegate at all.
TEST_F(FileDraggingViewTest, RefusedDragDropsNothing) {
    testing::drop(&view, testing::draggedFiles({writePhoto("a.png"), writeText("b.txt")}).get());
    EXPECT_TRUE(delegate.paths.empty());
}

TEST_F(FileDraggingViewTest, DropHandsOverEveryImageWhenMultipleFilesAreAllowed) {
    const std::string first = writePhoto("first.png");
    const std::string second = writePhoto("second.png");
    view.canChooseMultipleFiles = true;
    testing::drop(&view, testing::draggedFiles({first, second}).get());
    EXPECT_EQ(delegate.paths, (std::vector<std::string>{first, second}));
}

// The drop itself reports success while the delegate is still empty; the path arrives only when
// processEvents runs the deferred hand-over.
TEST_F(FileDraggingViewTest, HandsOverOnlyAfterTheDropHasEnded) {
    const std::string photo = writePhoto("photo.png");
    const auto data = testing::draggedFiles({photo});
    ASSERT_TRUE(testing::dragEnter(&view, data.get()));
    EXPECT_TRUE(testing::dropOnly(&view, data.get()));
    EXPECT_TRUE(delegate.paths.empty());
    QApplication::processEvents();
    EXPECT_EQ(delegate.paths, std::vector<std::string>{photo});
}

// Both leaving the view and dropping on it clear a highlight set after the drag was accepted.
TEST_F(FileDraggingViewTest, LeavingOrDroppingSwitchesTheHighlightOff) {
    const auto data = testing::draggedFiles({writePhoto("photo.png")});
    ASSERT_TRUE(testing::dragEnter(&view, data.get()));
    view.setIsHighlighted(true);
    testing::dragLeave(&view);
    EXPECT_FALSE(view.isHighlighted());

    ASSERT_TRUE(testing::dragEnter(&view, data.get()));
    view.setIsHighlighted(true);
    testing::dropOnly(&view, data.get());
    EXPECT_FALSE(view.isHighlighted());
}

}  // namespace
}  // namespace tintwell::ui
