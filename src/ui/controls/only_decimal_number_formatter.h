#pragma once

#include <QValidator>
#include <limits>
#include <optional>

namespace tintwell::ui {

// The filter of the value fields: a field holds nothing or one decimal number ("12", "-3.5",
// ".5", "1e2"), at most maximumLength characters long. What a number looks like while it is
// typed ("-", ".", "2e") may stand in the field too, so that a negative or fractional value
// can be typed character by character; it has no value until it is completed.
class OnlyDecimalNumberFormatter : public QValidator {
    Q_OBJECT

  public:
    explicit OnlyDecimalNumberFormatter(QObject* parent = nullptr);

    int maximumLength() const { return maxLength_; }
    void setMaximumLength(int length) { maxLength_ = length; }

    // An empty text, or one decimal number with nothing left over, within the length.
    bool isPartialStringValid(const QString& partialString) const;
    State validate(QString& input, int& pos) const override;

    // A field's value: 0 when empty, the number when the text is one, nothing while a number
    // is still being typed.
    static std::optional<double> numberValue(const QString& text);

  private:
    int maxLength_ = std::numeric_limits<int>::max();
};

}  // namespace tintwell::ui
