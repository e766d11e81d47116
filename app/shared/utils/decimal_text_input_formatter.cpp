/*
 * Cleans up each edit of an amount field and then takes it whole or refuses it. `validate` hands
 * text and caret to `formatEditUpdate` and writes the result back, so it answers Acceptable or
 * Invalid, never Intermediate.
 */
#include "shared/utils/decimal_text_input_formatter.h"

namespace ondrel {

DecimalTextInputFormatter::DecimalTextInputFormatter(QObject* parent, int decimalRange, int maxLength)
    : QValidator(parent), m_amount(QString(R"(\A[0-9]*\.?[0-9]{0,%1}\z)").arg(decimalRange)), m_maxLength(maxLength)
{}

std::optional<DecimalTextInputFormatter::Edit> DecimalTextInputFormatter::formatEditUpdate(Edit edit) const
{
    // What a Chinese keyboard gives for the point.
    static const QRegularExpression pointLike("[。，,·、]"), leadingZeros("^0+");
    edit.text.replace(pointLike, ".");
    if (edit.text.size() > m_maxLength)
        return std::nullopt;
    if (edit.text == u".")
        return Edit{"0.", 2};
    // Extra zeros in front go: "007" becomes "7", "00" becomes "0", and "00.5" becomes ".5", which
    // the pattern accepts. "0.5" is left alone.
    if (edit.text.size() > 1 && edit.text.startsWith('0') && !edit.text.startsWith(u"0.")) {
        if (edit.text.remove(leadingZeros).isEmpty())
            edit.text = "0";
        edit.caret = int(edit.text.size());
    }
    return m_amount.match(edit.text).hasMatch() ? std::optional(edit) : std::nullopt;
}

QValidator::State DecimalTextInputFormatter::validate(QString& text, int& caret) const
{
    const auto kept = formatEditUpdate({text, caret});
    if (!kept)
        return Invalid;
    text = kept->text;
    caret = kept->caret;
    return Acceptable;
}

} // namespace ondrel
