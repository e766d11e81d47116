#pragma once

#include <QList>
#include <QString>

/// The two forms in which an agreement's HTML is shown.
namespace ondrel::AgreementText {

struct Paragraph {
    QString text;
    bool isHeading = false;

    bool operator==(const Paragraph&) const = default;
};

/// Its blocks as plain text.
QList<Paragraph> paragraphs(QString html);

/// A whole web page around it, in the theme's colours.
QString document(const QString& html, bool dark);

} // namespace ondrel::AgreementText
