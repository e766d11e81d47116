#pragma once

#include "core/common/json.h"
#include "core/database/entities.h"

#include <QDateTime>

namespace ondrel {

/// What the list of system notices shows of one.
struct NoticeCard {
    static NoticeCard from(const MessageEntity& message);

    QString id;
    QString title;
    QString text;
    QString coverUrl;
    qint64 timestamp = 0;
};

/// "09:05", "昨天 21:30" or "3/3 08:00"; no text for 0.
QString formatNoticeTime(qint64 timestamp, const QDateTime& now = QDateTime::currentDateTime());

/// A notice in full, read from the small part of HTML that notices use: paragraphs, bold runs, line breaks and images.
struct NoticeDocument {
    struct Run {
        QString text;
        bool isBold = false;
        bool operator==(const Run&) const = default;
    };

    /// A picture when it has an address, else a paragraph.
    struct Block {
        QList<Run> runs;
        QString imageUrl;
    };

    static NoticeDocument parse(const QString& html);

    QList<Block> blocks;
    /// Every picture of the text, also those outside its paragraphs, which are not drawn.
    QStringList images;
};

/// The HTML behind the server's Base64; what is not Base64 of UTF-8 is taken for the HTML itself.
QString decodeRichText(const QString& richText);

} // namespace ondrel
