#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintwell::platform {

// The user-visible texts by key, from the property list "DW_<language>.plist" in a folder
// (the resource folder in the editor and the CLI). The table is read on the first lookup and
// kept.
class StringTable {
  public:
    // Looks in folder for the first of the preferred languages, falling back to English.
    StringTable(std::filesystem::path folder, std::vector<std::string> preferredLanguages);

    // The user's preferred languages from the environment, most preferred first: the list in
    // LANGUAGE, then the first of LC_ALL, LC_MESSAGES and LANG that names a language.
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

}  // namespace tintwell::platform
