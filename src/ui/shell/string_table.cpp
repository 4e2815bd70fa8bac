/*
 * Reads one language's string table from a property list on the first lookup and answers texts by
 * key, with placeholder markers rewritten. loadLanguageDict takes the language code of the first
 * preferred language and falls back to the English file when that file is absent. It parses the
 * file with readStringDictionary. getLocalizedStringForKey calls it on every lookup, and the
 * stored optional keeps the read to once.
 */
#include "ui/shell/string_table.h"

#include <QFile>
#include <QLocale>
#include <QXmlStreamReader>
#include <array>
#include <utility>

namespace tintwell::ui {

namespace {

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement is never scanned again; e.g.
    // "{0}{1}" becomes "%@{1}" and the next search starts at index 2.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

std::filesystem::path tableFile(const std::filesystem::path& folder, std::string_view language) {
    return folder / ("DW_" + std::string(language) + ".plist");
}

// Reads the <dict> the reader stands in, up to its end tag.
bool readDictionary(QXmlStreamReader& xml, std::map<std::string, std::string, std::less<>>& out) {
    QString key;
    // A <string> is stored only under the <key> just before it; any other element in between, such
    // as a number or a nested dict, drops that key.
    bool haveKey = false;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"key") {
            key = xml.readElementText();
            haveKey = true;
        } else if (xml.name() == u"string" && haveKey) {
            // A repeated key keeps the value that comes last.
            out[key.toStdString()] = xml.readElementText().toStdString();
            haveKey = false;
        } else {
            xml.skipCurrentElement();
            haveKey = false;
        }
    }
    // readNextStartElement also returns false at the dict's end tag, so only a parse error fails
    // the read.
    return !xml.hasError();
}

}  // namespace

std::optional<std::map<std::string, std::string, std::less<>>> readStringDictionary(
    const std::filesystem::path& file) {
    QFile input(QString::fromStdString(file.string()));
    if (!input.open(QIODevice::ReadOnly)) return std::nullopt;
    QXmlStreamReader xml(&input);
    // Only a document whose root is <plist> and whose first child element is <dict> is accepted.
    if (!xml.readNextStartElement() || xml.name() != u"plist") return std::nullopt;
    if (!xml.readNextStartElement() || xml.name() != u"dict") return std::nullopt;
    std::map<std::string, std::string, std::less<>> table;
    if (!readDictionary(xml, table)) return std::nullopt;
    return table;
}

StringTable::StringTable(std::filesystem::path folder, std::vector<std::string> preferredLanguages)
    : folder_(std::move(folder)), preferredLanguages_(std::move(preferredLanguages)) {}

std::vector<std::string> StringTable::systemPreferredLanguages() {
    std::vector<std::string> languages;
    for (const QString& language : QLocale::system().uiLanguages()) {
        languages.push_back(language.toStdString());
    }
    return languages;
}

std::string StringTable::languageCode(std::string_view preferredLanguage) {
    // Without a separator, find gives npos and substr keeps the whole tag, so "en" stays "en" and
    // "zh-Hant-TW" gives "zh".
    const auto end = preferredLanguage.find_first_of("-_");
    return std::string(preferredLanguage.substr(0, end));
}

void StringTable::loadLanguageDict() {
    // A failed read stores an empty table, so a missing or broken file is not tried again on later
    // lookups.
    if (dictLanguageTokens_) return;
    const std::string language =
        preferredLanguages_.empty() ? "en" : languageCode(preferredLanguages_.front());
    std::filesystem::path file = tableFile(folder_, language);
    std::error_code error;
    // The error_code overload does not throw; a file that is absent or cannot be checked falls
    // back to the English table.
    if (!std::filesystem::is_regular_file(file, error)) file = tableFile(folder_, "en");
    dictLanguageTokens_ = readStringDictionary(file);
    if (dictLanguageTokens_) {
        loadedFile_ = file;
    } else {
        // Without a readable table every text shows its key, which is still usable.
        dictLanguageTokens_.emplace();
    }
}

std::string StringTable::replaceOccuranceOfSpecialCharacter(std::string text) {
    static constexpr std::array<std::string_view, 5> positional = {"{0}", "{1}", "{2}", "{3}",
                                                                   "{4}"};
    // All five markers become the same "%@", so the number inside the braces is not kept.
    for (const auto placeholder : positional) replaceAll(text, placeholder, "%@");
    return text;
}

std::string StringTable::getLocalizedStringForKey(std::string_view key) {
    loadLanguageDict();
    const auto entry = dictLanguageTokens_->find(key);
    // A missing key is returned unchanged, without any placeholder rewriting.
    if (entry == dictLanguageTokens_->end()) return std::string(key);
    std::string text = replaceOccuranceOfSpecialCharacter(entry->second);
    replaceAll(text, "DONOT_TRANSLATE_INTEGER_VALUE", "%d");
    replaceAll(text, "DONOT_TRANSLATE_STRING_VALUE", "%@");
    return text;
}

}  // namespace tintwell::ui
