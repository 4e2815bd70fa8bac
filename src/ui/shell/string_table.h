#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintwell::ui {

// The user-visible texts of the editor, by key, from the property list "DW_<language>.plist"
// in the resource folder. The table is read on the first lookup and kept.
class StringTable {
  public:
    // Looks in folder for the first of the preferred languages, falling back to English.
    StringTable(std::filesystem::path folder, std::vector<std::string> preferredLanguages);

    // The user's preferred languages as the desktop reports them (LANGUAGE, LC_MESSAGES, LANG).
    static std::vector<std::string> systemPreferredLanguages();

    // "de-DE" and "de_DE" both give "de".
    static std::string languageCode(std::string_view preferredLanguage);

    // The text for key with "{0}".."{4}" and the untranslatable markers turned into the
    // "%@" / "%d" placeholders; the key itself when the table has no such entry.
    std::string getLocalizedStringForKey(std::string_view key);

    void loadLanguageDict();
    static std::string replaceOccuranceOfSpecialCharacter(std::string text);

    // The file the table was read from; empty before loading or when no file was readable.
    const std::filesystem::path& loadedFile() const { return loadedFile_; }

  private:
    std::filesystem::path folder_;
    std::vector<std::string> preferredLanguages_;
    std::optional<std::map<std::string, std::string, std::less<>>> dictLanguageTokens_;
    std::filesystem::path loadedFile_;
};

// Reads a property list whose root is a dictionary of string values; nothing when the file
// is missing or not such a list. Entries of other types are skipped.
std::optional<std::map<std::string, std::string, std::less<>>> readStringDictionary(
    const std::filesystem::path& file);

}  // namespace tintwell::ui
