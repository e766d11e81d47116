#pragma once

#include <QValidator>

namespace ondrel {

/// The input filter of a money amount: set it as the validator of the field's editor.
class DecimalTextInputFormatter : public QValidator {
public:
    struct Edit {
        QString text;
        int caret = 0;

        bool operator==(const Edit&) const = default;
    };

    explicit DecimalTextInputFormatter(QObject* parent, int decimalRange = 2, int maxLength = 12);

    /// What the field keeps of an edit; none refuses it.
    std::optional<Edit> formatEditUpdate(Edit edit) const;

    QValidator::State validate(QString& text, int& caret) const override;

private:
    QRegularExpression m_amount;
    int m_maxLength;
};

} // namespace ondrel
