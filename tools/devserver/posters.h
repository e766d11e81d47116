#pragma once

#include "devserver/server.h"

namespace ondrel::devserver {

/// Everybody's moments, oldest first.
struct Posters {
    struct Poster {
        qint64 id;
        UserId author;
        QString content;
        /// The addresses of its pictures and videos.
        QStringList media;
        qint64 createTime;
    };

    static constexpr char keptAs[] = "posters";

    void add(UserId author, const QString& content, const QStringList& media, qint64 createTime);
    QJsonObject save() const;
    void load(const Json& saved);

    QList<Poster> all;
    qint64 lastId = 0;
};

} // namespace ondrel::devserver
