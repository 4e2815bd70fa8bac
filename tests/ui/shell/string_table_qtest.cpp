/*
 * Tests the localized string table and the shipped plist tables. Folder tests write
 * DW_<language>.plist files into a temporary directory and check which file the preferred
 * languages select, that the table loads lazily and only once, how placeholders are rewritten, and
 * what missing keys or broken files return. The shipped-table tests scan the source tree for keys
 * handed to lookup calls, then check that every shipped table holds them all and that every table
 * carries exactly the English key set.
 */
#include "ui/shell/string_table.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "ui/shell_fixture.h"

namespace tintwell::ui {
namespace {

namespace fs = std::filesystem;

// Wraps key/value entries in the XML header and a top-level dict, so each test writes only its
// entries.
std::string plist(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" +
           entries + "</dict>\n</plist>\n";
}

class StringTableFolder : public ::testing::Test {
  protected:
    void write(const std::string& name, const std::string& text) const {
        // The temporary stream is flushed and closed at the end of the statement, so the file is
        // complete before any table reads it; writing again replaces the whole file.
        std::ofstream(dir() / name) << text;
    }
    fs::path dir() const { return folder.path().toStdString(); }
    // QTemporaryDir removes the folder and its files when the fixture is destroyed.
    QTemporaryDir folder;
};

TEST_F(StringTableFolder, LanguageRuleAndEnglishFallback) {
    write("DW_en.plist", plist("<key>OK</key><string>OK</string>"));
    write("DW_de.plist", plist("<key>OK</key><string>Gut</string>"));
    struct Case {
        std::vector<std::string> preferred;
        const char* expected;
    };
    // Only the language part of the first preferred entry counts: fr-FR has no table and falls
    // back to English even though de follows it, and C or an empty list also falls back to
    // English.
    const Case cases[] = {
        {{"de"}, "Gut"},
        {{"de-DE"}, "Gut"},
        {{"de_AT"}, "Gut"},
        {{"de-Latn-CH"}, "Gut"},
        {{"fr-FR", "de"}, "OK"},  // only the first preferred language
                                  // counts
        {{"en-GB", "de"}, "OK"},
        {{"C"}, "OK"},
        {{}, "OK"},
    };
    for (const auto& [preferred, expected] : cases) {
        // A fresh table for each case, because a table loads its file only once.
        StringTable table(dir(), preferred);
        EXPECT_EQ(table.getLocalizedStringForKey("OK"), expected)
            << (preferred.empty() ? "(none)" : preferred.front());
    }
}

TEST_F(StringTableFolder, LoadsOnceOnFirstLookup) {
    write("DW_en.plist", plist("<key>OK</key><string>first</string>"));
    StringTable table(dir(), {"en"});
    // Construction reads nothing, and loadedFile stays empty until the first lookup.
    EXPECT_TRUE(table.loadedFile().empty());
    EXPECT_EQ(table.getLocalizedStringForKey("OK"), "first");
    EXPECT_EQ(table.loadedFile(), dir() / "DW_en.plist");
    write("DW_en.plist", plist("<key>OK</key><string>second</string>"));
    // The file rewritten after loading is never reread, so the old text is still returned.
    EXPECT_EQ(table.getLocalizedStringForKey("OK"), "first");
}

TEST_F(StringTableFolder, PlaceholdersBecomeFormatMarkers) {
    write("DW_en.plist", plist("<key>ALL</key><string>{0} {1} {2} {3} {4} {5}</string>"
                               "<key>TWICE</key><string>{1} and {1}</string>"
                               "<key>MARKERS</key><string>DONOT_TRANSLATE_INTEGER_VALUE of "
                               "DONOT_TRANSLATE_STRING_VALUE</string>"
                               "<key>ESCAPED</key><string>Tom &amp; Jerry &lt;3</string>"));
    StringTable table(dir(), {"en"});
    // {0} through {4} become %@ and {5} is left as it is; a repeated placeholder is rewritten at
    // each occurrence, the two markers become %d and %@, and XML entities come back decoded.
    EXPECT_EQ(table.getLocalizedStringForKey("ALL"), "%@ %@ %@ %@ %@ {5}");
    EXPECT_EQ(table.getLocalizedStringForKey("TWICE"), "%@ and %@");
    EXPECT_EQ(table.getLocalizedStringForKey("MARKERS"), "%d of %@");
    EXPECT_EQ(table.getLocalizedStringForKey("ESCAPED"), "Tom & Jerry <3");
    // The rewrite is also a static helper that can be called without a table.
    EXPECT_EQ(StringTable::replaceOccuranceOfSpecialCharacter("x{1}y"), "x%@y");
}

TEST_F(StringTableFolder, MissingKeysAnswerTheKey) {
    write("DW_en.plist", plist("<key>OK</key><string>OK</string>"));
    StringTable table(dir(), {"en"});
    EXPECT_EQ(table.getLocalizedStringForKey("NOT_THERE"), "NOT_THERE");
}

TEST_F(StringTableFolder, UnreadableTablesAnswerKeys) {
    // Truncated XML that fails to parse.
    write("DW_en.plist", "<plist><dict><key>OK</key><string>broken");
    StringTable broken(dir(), {"en"});
    EXPECT_EQ(broken.getLocalizedStringForKey("OK"), "OK");
    // A failed parse returns the key itself and leaves loadedFile empty.
    EXPECT_TRUE(broken.loadedFile().empty());

    // A folder that does not exist behaves the same way.
    StringTable empty(dir() / "nowhere", {"en"});
    EXPECT_EQ(empty.getLocalizedStringForKey("CANCEL"), "CANCEL");
}

TEST_F(StringTableFolder, NonTextEntriesAreSkipped) {
    write("DW_en.plist", plist("<key>COUNT</key><integer>3</integer>"
                               "<key>NESTED</key><dict><key>OK</key><string>inner</string></dict>"
                               "<key>OK</key><string>outer</string>"));
    // Only top-level string values are kept: the integer and the nested dict are dropped, along
    // with the OK inside that dict.
    const auto table = readStringDictionary(dir() / "DW_en.plist");
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->size(), 1u);
    EXPECT_EQ(table->at("OK"), "outer");
}

TEST(StringTable, LanguageCodeDropsTheRegion) {
    EXPECT_EQ(StringTable::languageCode("de-DE"), "de");
    EXPECT_EQ(StringTable::languageCode("pt_BR"), "pt");
    EXPECT_EQ(StringTable::languageCode("en"), "en");
    // An empty code stays empty.
    EXPECT_EQ(StringTable::languageCode(""), "");
}

TEST(StringTable, SystemLanguagesFollowTheEnvironment) {
    // The test runner sets LANGUAGE=en.
    const auto languages = StringTable::systemPreferredLanguages();
    ASSERT_FALSE(languages.empty());
    EXPECT_EQ(StringTable::languageCode(languages.front()), "en");
}

// Keys handed to a lookup anywhere under src/: the string literals inside the parentheses (or
// braces) of the calls that take keys, and the message-key constants (kError...) through which
// the image and export layers hand their keys to those calls.
std::set<std::string> keysUsedInSources() {
    // Matches the lookup names when followed by an opening parenthesis or brace, so brace
    // initialisation such as IntakeRefusal{...} is caught too.
    static const std::regex call(
        R"(\b(getLocalizedStringForKey|localize_?|runModal|beginSheet|showAlertWithTitle|IntakeRefusal)\s*[({])");
    // A quoted key starts with an upper-case letter followed by upper-case letters, digits or
    // underscores.
    static const std::regex key(R"re("([A-Z][A-Z0-9_]*)")re");
    // kError constants are collected wherever they are defined, whether or not a call in the same
    // file uses them.
    static const std::regex keyConstant(R"re(\bkError\w*\s*=\s*"([A-Z][A-Z0-9_]*)")re");
    std::set<std::string> keys;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(TINTWELL_SOURCE_DIR) / "src")) {
        const auto extension = entry.path().extension();
        // Only .cpp and .h files under src are read.
        if (extension != ".cpp" && extension != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (auto found = std::sregex_iterator(source.begin(), source.end(), keyConstant);
             found != std::sregex_iterator(); ++found) {
            keys.insert((*found)[1]);
        }
        for (auto match = std::sregex_iterator(source.begin(), source.end(), call);
             match != std::sregex_iterator(); ++match) {
            // Walk to the bracket that closes the call.
            std::size_t at = match->position() + match->length();
            // The match ends just after the opening bracket, so depth starts at 1; in f("A",
            // g("B")) depth goes 1, 2, 1, 0, so keys of nested calls count too.
            int depth = 1;
            const std::size_t start = at;
            for (; at < source.size() && depth > 0; ++at) {
                if (source[at] == '(' || source[at] == '{') ++depth;
                if (source[at] == ')' || source[at] == '}') --depth;
            }
            // The span ends one past the closing bracket; a call left unclosed takes the rest of
            // the file.
            const std::string arguments = source.substr(start, at - start);
            for (auto found = std::sregex_iterator(arguments.begin(), arguments.end(), key);
                 found != std::sregex_iterator(); ++found) {
                keys.insert((*found)[1]);
            }
        }
    }
    return keys;
}

std::set<std::string> keysOf(const fs::path& file) {
    const auto table = readStringDictionary(file);
    // A table that fails to parse fails the test and contributes no keys.
    EXPECT_TRUE(table.has_value()) << file;
    std::set<std::string> keys;
    if (table) {
        for (const auto& [key, text] : *table) {
            // An empty translation also fails the test.
            EXPECT_FALSE(text.empty()) << file << " " << key;
            keys.insert(key);
        }
    }
    return keys;
}

std::vector<fs::path> shippedTables() {
    std::vector<fs::path> tables;
    // Only .plist files directly in the folder are taken.
    for (const auto& entry : fs::directory_iterator(testing::sourceStringTables())) {
        if (entry.path().extension() == ".plist") tables.push_back(entry.path());
    }
    return tables;
}

TEST(ShippedStringTables, HoldEveryKeyTheCodeLooksUp) {
    const auto used = keysUsedInSources();
    // The scan must see the keys of the intake alerts, or it is looking at nothing.
    for (const char* known : {"OK", "ERROR_CANT_OPEN", "ERROR_DAMAGED_FILE",
                              "ERROR_FORMAT_NOT_SUPPORTED", "ERROR_CANT_PROCESS", "WELCOME_TO"}) {
        EXPECT_TRUE(used.contains(known)) << known;
    }
    // Every shipped table is checked against all keys the sources use.
    for (const auto& table : shippedTables()) {
        const auto keys = keysOf(table);
        for (const auto& key : used) {
            EXPECT_TRUE(keys.contains(key)) << table.filename() << " lacks " << key;
        }
    }
}

TEST(ShippedStringTables, EveryLanguageHasTheEnglishKeys) {
    const fs::path folder = testing::sourceStringTables();
    const auto english = keysOf(folder / "DW_en.plist");
    // English must also hold these two keys.
    EXPECT_TRUE(english.contains("ERROR_IMAGE_TOO_LARGE"));
    EXPECT_TRUE(english.contains("RATE_US_TITLE"));
    const auto tables = shippedTables();
    // At least two tables, so the comparison covers a language other than English.
    EXPECT_GE(tables.size(), 2u);
    for (const auto& table : tables) {
        // Exact equality, so extra keys in a translation fail as well as missing ones.
        EXPECT_EQ(keysOf(table), english) << table.filename();
    }
}

}  // namespace
}  // namespace tintwell::ui
