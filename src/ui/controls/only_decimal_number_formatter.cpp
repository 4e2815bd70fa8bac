/*
 * Checks the text of value fields and reads their numbers. validate accepts empty text or a
 * complete decimal number within the length, lets a number still being typed through as
 * Intermediate, and rejects everything else; numberValue parses only complete forms, using the C
 * locale.
 */
#include "ui/controls/only_decimal_number_formatter.h"

#include <QLocale>
#include <QRegularExpression>

namespace tintwell::ui {

namespace {

bool isDecimalNumber(const QString& text) {
    // An optional sign, then digits with an optional point or a point followed by digits, then an
    // optional exponent: "5." and ".5" pass, "." alone does not.
    static const QRegularExpression number(
        QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    return number.match(text).hasMatch();
}

// The beginnings of a number that are not numbers yet: a sign, a point, an open exponent.
bool isNumberBeingTyped(const QString& text) {
    static const QRegularExpression beginning(
        QStringLiteral(R"(^[+-]?\.?$|^[+-]?(\d+\.?\d*|\.\d+)[eE][+-]?$)"));
    return beginning.match(text).hasMatch();
}

}  // namespace

OnlyDecimalNumberFormatter::OnlyDecimalNumberFormatter(QObject* parent) : QValidator(parent) {}

bool OnlyDecimalNumberFormatter::isPartialStringValid(const QString& partialString) const {
    if (partialString.isEmpty()) return true;
    return partialString.size() <= maxLength_ && isDecimalNumber(partialString);
}

QValidator::State OnlyDecimalNumberFormatter::validate(QString& input, int&) const {
    if (isPartialStringValid(input)) return Acceptable;
    // Example: "-" fails the full pattern but matches the typing pattern, so it is Intermediate;
    // "a" is Invalid.
    if (input.size() <= maxLength_ && isNumberBeingTyped(input)) return Intermediate;
    return Invalid;
}

std::optional<double> OnlyDecimalNumberFormatter::numberValue(const QString& text) {
    // An empty field counts as zero.
    if (text.isEmpty()) return 0.0;
    if (!isDecimalNumber(text)) return std::nullopt;
    bool ok = false;
    // The C locale makes the point the decimal separator whatever the user's locale.
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace tintwell::ui
