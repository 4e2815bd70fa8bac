/*
 * Holds the four built-in presets and converts preset lists to and from a line-based key=value
 * text archive. One field table drives both directions. Writing walks the table in order, while
 * reading accepts the keys in any order but demands every key in each record. Values are escaped
 * so that a newline cannot split a line, and numbers use the shortest text that reads back as the
 * same float.
 */
#include "adjust/effect_presets.h"

#include <charconv>
#include <functional>
#include <map>
#include <sstream>

namespace tintwell::adjust {
namespace {

constexpr std::string_view kRecordHeader = "[EffectsObject]";

// Contrast and shadow start at 0 and saturation at 50, which of() maps to a neutral factor of 1,
// so presets differ only in the amounts passed in.
EffectsObject preset(std::string title, float hdr, float exposure, float highlight, float sharpness,
                     float vibrance) {
    EffectsObject effect;
    effect.strPresetTitle = std::move(title);
    effect.HdrAmount = hdr;
    effect.contrastAmmount = 0;
    effect.exposureAmmount = exposure;
    effect.highlightAmmount = highlight;
    effect.shadowAmmount = 0;
    effect.sharpnessAmmount = sharpness;
    effect.vibranceAmmount = vibrance;
    effect.saturateAmmount = 50;
    return effect;
}

// Only backslash and newline are escaped, so every value stays on one line and unescaped()
// reverses it exactly; '=' needs no escape because the reader splits at the first one.
std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

// Returns nothing for a trailing lone backslash or for any escape other than "\n" and "\\", so a
// damaged value fails the whole archive instead of being read loosely.
std::optional<std::string> unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        if (text[i] == 'n') {
            out += '\n';
        } else if (text[i] == '\\') {
            out += '\\';
        } else {
            return std::nullopt;
        }
    }
    return out;
}

// std::to_chars without a format writes the shortest text that from_chars reads back as the same
// float, which keeps archived numbers exact.
std::string number(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The archived fields in their archive order, each with a reader and a writer.
struct Field {
    std::string_view key;
    std::function<std::optional<std::string>(const EffectsObject&)> write;
    std::function<bool(EffectsObject&, const std::optional<std::string>&)> read;
};

// The reader fails on a missing value, on unparsable text or on trailing characters such as
// "2.5x", and in those cases it leaves the member untouched.
Field numberField(std::string_view key, float EffectsObject::*member) {
    return {key,
            [member](const EffectsObject& e) -> std::optional<std::string> {
                return number(e.*member);
            },
            [member](EffectsObject& e, const std::optional<std::string>& text) {
                if (!text) return false;
                float value = 0;
                const auto result =
                    std::from_chars(text->data(), text->data() + text->size(), value);
                if (result.ec != std::errc() || result.ptr != text->data() + text->size())
                    return false;
                e.*member = value;
                return true;
            }};
}

Field textField(std::string_view key, std::string EffectsObject::*member) {
    return {key,
            [member](const EffectsObject& e) -> std::optional<std::string> { return e.*member; },
            [member](EffectsObject& e, const std::optional<std::string>& text) {
                if (!text) return false;
                e.*member = *text;
                return true;
            }};
}

// dateString is the only field whose reader accepts a key without '=', which it stores as unset.
const std::vector<Field>& fields() {
    static const std::vector<Field> table = {
        {"dateString", [](const EffectsObject& e) { return e.dateString; },
         [](EffectsObject& e, const std::optional<std::string>& text) {
             e.dateString = text;
             return true;
         }},
        textField("strPresetTitle", &EffectsObject::strPresetTitle),
        numberField("exposureAmmount", &EffectsObject::exposureAmmount),
        numberField("contrastAmmount", &EffectsObject::contrastAmmount),
        numberField("highlightAmmount", &EffectsObject::highlightAmmount),
        numberField("shadowAmmount", &EffectsObject::shadowAmmount),
        numberField("saturateAmmount", &EffectsObject::saturateAmmount),
        numberField("sharpnessAmmount", &EffectsObject::sharpnessAmmount),
        numberField("vibranceAmmount", &EffectsObject::vibranceAmmount),
        numberField("HdrAmount", &EffectsObject::HdrAmount),
        textField("thumnailImage", &EffectsObject::thumnailImage),
    };
    return table;
}

}  // namespace

std::vector<EffectsObject> addObjectsInEffectsArray() {
    return {preset("None", 0, 0, 100, 0, 0), preset("Soft", 5, 0, 100, 80, 0),
            preset("Dreamy", 8, 20, 100, 20, 0), preset("Highlight", 15, 0, 80, 30, 80)};
}

std::string archiveEffects(const std::vector<EffectsObject>& presets) {
    std::string text;
    for (const EffectsObject& effect : presets) {
        text += kRecordHeader;
        text += '\n';
        for (const Field& field : fields()) {
            text += field.key;
            if (const auto value = field.write(effect)) text.append("=").append(escaped(*value));
            text += '\n';
        }
    }
    return text;
}

std::optional<std::vector<EffectsObject>> unarchiveEffects(std::string_view archive) {
    std::vector<EffectsObject> presets;
    // Records which keys the current record has set. A repeated key overwrites its value without
    // counting twice, so a record is complete once every distinct field has appeared.
    std::map<std::string_view, bool> seen;
    std::istringstream lines{std::string(archive)};
    std::string line;
    const auto complete = [&] { return seen.size() == fields().size(); };
    while (std::getline(lines, line)) {
        if (line == kRecordHeader) {
            // A record is checked for completeness when the next header starts, and the last
            // record is checked after the loop.
            if (!presets.empty() && !complete()) return std::nullopt;
            presets.emplace_back();
            seen.clear();
            continue;
        }
        // A key line before the first header means the text is not an archive; an empty text
        // reaches the end with an empty list.
        if (presets.empty()) return std::nullopt;
        const auto equals = line.find('=');
        // With no '=', substr(0, npos) takes the whole line as the key and leaves the value empty,
        // so only the dateString reader accepts such a line.
        const std::string key = line.substr(0, equals);
        std::optional<std::string> value;
        if (equals != std::string::npos) {
            value = unescaped(std::string_view(line).substr(equals + 1));
            if (!value) return std::nullopt;
        }
        bool known = false;
        for (const Field& field : fields()) {
            if (field.key != key) continue;
            if (!field.read(presets.back(), value)) return std::nullopt;
            seen[field.key] = true;
            known = true;
        }
        // An unknown key, including the empty key of a blank line, refuses the whole archive.
        if (!known) return std::nullopt;
    }
    if (!presets.empty() && !complete()) return std::nullopt;
    return presets;
}

}  // namespace tintwell::adjust
