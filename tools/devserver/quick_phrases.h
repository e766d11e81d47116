/*
 * Holds the phrases of all users in one list, told apart by `owner`, with the last id beside it
 * and saving and loading for both.
 */
#pragma once

#include "devserver/server.h"

namespace ondrel::devserver {

/// Everybody's quick phrases, oldest first.
struct QuickPhrases {
    struct Phrase {
        qint64 id;
        UserId owner;
        QString content;
        qint64 createTime;
    };

    static constexpr char keptAs[] = "quickPhrases";

    void add(UserId owner, const QString& content);
    QJsonObject save() const;
    void load(const Json& saved);

    QList<Phrase> all;
    qint64 lastId = 0;
};

} // namespace ondrel::devserver
