// The layers of src/ include one way only, and Qt stays in ui/. See README, "Developing".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A folder may include its own files and those of folders of a lower rank. cli and ui share
// a rank: neither front end includes the other.
const std::map<std::string, int> kRank = {
    {"platform", 0}, {"filters", 1}, {"paint", 2}, {"adjust", 3},
    {"compose", 4},  {"export", 5},  {"cli", 6},   {"ui", 6},
};

// One #include directive found in a source file: file is the path under src/ with forward slashes,
// line counts from 1, target is the text between the delimiters, and angled is true for the <...>
// form.
struct Include {
    std::string file;  // relative to src/
    int line = 0;
    std::string target;
    bool angled = false;
};

std::vector<Include> includesUnder(const fs::path& src) {
    // Allows spaces before and after the '#', captures the opening delimiter in group 1 and the
    // target in group 2; for example "  #  include <QImage>" gives "<" and "QImage".
    static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const auto extension = entry.path().extension();
        // Only .h and .cpp files are scanned; directories and files with any other extension are
        // passed over.
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        // Lines are counted from 1 so the failure message points at the line an editor shows.
        for (int line = 1; std::getline(in, text); ++line) {
            std::smatch match;
            if (!std::regex_search(text, match, directive)) continue;
            // The path is made relative to src and written with '/' separators, so topFolder can
            // split on '/' on every platform.
            found.push_back({fs::relative(entry.path(), src).generic_string(), line, match[2],
                             match[1] == "<"});
        }
    }
    return found;
}

// Text before the first '/'; with no '/' find returns npos and substr returns the whole string, so
// "queue" stays "queue".
std::string topFolder(const std::string& path) { return path.substr(0, path.find('/')); }

bool isQtHeader(const Include& include) {
    // Matches an optional module folder such as QtCore/, then Q followed by letters with an
    // optional .h, or a lowercase qt...h name: "QWidget" and "QtCore/QString" match, "queue" does
    // not. A target starting with ui_ counts as Qt whatever its delimiter.
    static const std::regex qt(R"(^(Qt\w*/)?Q[A-Za-z]+(\.h)?$|^qt\w*\.h$)");
    return (include.angled && std::regex_match(include.target, qt)) ||
           include.target.starts_with("ui_");
}

// Why the include breaks the layering; nothing when it keeps it.
std::optional<std::string> violation(const Include& include) {
    const std::string from = topFolder(include.file);
    // The Qt check comes before the angled skip below, so angled Qt headers are caught; files
    // under ui/ may include any of them.
    if (from != "ui" && isQtHeader(include)) return "Qt header outside src/ui/";
    // Angled includes and quoted targets without a folder are not ranked.
    if (include.angled || include.target.find('/') == std::string::npos) return std::nullopt;
    const std::string to = topFolder(include.target);
    const auto fromRank = kRank.find(from);
    const auto toRank = kRank.find(to);
    // Folders missing from kRank on either side pass, as does an include within the file's own
    // folder.
    if (fromRank == kRank.end() || toRank == kRank.end() || from == to) return std::nullopt;
    // Strictly lower only: different folders of equal rank, such as cli and ui, fall through to
    // the violation.
    if (toRank->second < fromRank->second) return std::nullopt;
    return from + "/ may not include " + to + "/";
}

TEST(Layers, EveryIncludePointsDownAndQtStaysInUi) {
    const auto includes = includesUnder(fs::path(TINTWELL_SOURCE_DIR) / "src");
    // An empty scan would pass the loop below, so a wrong source path fails here instead.
    ASSERT_FALSE(includes.empty());
    for (const Include& include : includes) {
        if (const auto problem = violation(include)) {
            // ADD_FAILURE rather than an assertion, so every violation in the tree is reported in
            // one run.
            ADD_FAILURE() << "src/" << include.file << ":" << include.line << ": #include "
                          << include.target << ": " << *problem;
        }
    }
}

// Checks the rule on hand-built includes, independent of what the source tree holds.
TEST(Layers, TheRuleCatchesWhatItShould) {
    struct Case {
        Include include;
        bool allowed;
    };
    // ui/shell/a.cpp ranks as ui; opencv2/core.hpp has a '/' but is angled, so it is not ranked.
    const Case cases[] = {
        {{"compose/a.cpp", 1, "paint/b.h", false}, true},
        {{"compose/a.cpp", 1, "compose/b.h", false}, true},
        {{"paint/a.cpp", 1, "compose/b.h", false}, false},
        {{"filters/a.cpp", 1, "export/b.h", false}, false},
        {{"cli/a.cpp", 1, "ui/b.h", false}, false},
        {{"ui/a.cpp", 1, "cli/b.h", false}, false},
        {{"ui/shell/a.cpp", 1, "export/b.h", false}, true},
        {{"export/a.cpp", 1, "QImage", true}, false},
        {{"platform/a.cpp", 1, "QtCore/QString", true}, false},
        {{"adjust/a.cpp", 1, "ui_MainWindow.h", false}, false},
        {{"ui/a.cpp", 1, "QWidget", true}, true},
        {{"paint/a.cpp", 1, "opencv2/core.hpp", true}, true},
        {{"paint/a.cpp", 1, "queue", true}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!violation(c.include).has_value(), c.allowed)
            << c.include.file << " -> " << c.include.target;
    }
}

}  // namespace
