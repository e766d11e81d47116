#pragma once

#include "devserver/server.h"

namespace ondrel::devserver {

/// Everybody's moments, oldest first, with their likes and comments; the notices that they raised; the safety
/// articles.
struct Posters {
    struct Comment {
        qint64 id = 0;
        UserId discussant = 0;
        /// The comment replied to, or 0.
        qint64 superior = 0;
        QString text;
        qint64 createTime = 0;
    };

    struct Poster {
        qint64 id = 0;
        UserId author = 0;
        QString content;
        /// The addresses of its pictures, or of a video's cover.
        QStringList media;
        qint64 createTime = 0;
        QString video;
        /// Newest first.
        QList<UserId> likers;
        /// Oldest first.
        QList<Comment> comments;
    };

    enum NoticeType { Like = 1, Commented = 2, Replied = 3 };

    /// Somebody else's like, comment or reply on a user's moment.
    struct Notice {
        qint64 id = 0;
        UserId owner = 0;
        UserId actor = 0;
        int type = Like;
        qint64 posterId = 0;
        QString commentContent;
        QString replyContent;
        qint64 createTime = 0;
        bool read = false;
    };

    struct Article {
        qint64 id = 0;
        QString headline;
        QString richText;
        qint64 createTime = 0;
    };

    static constexpr char keptAs[] = "posters";

    Poster& add(UserId author, const QString& content, const QStringList& media, qint64 createTime,
                const QString& video = {});
    /// None when it does not exist, or no longer.
    Poster* find(qint64 id);
    QJsonObject save() const;
    void load(const Json& saved);

    QList<Poster> all;
    /// Oldest first.
    QList<Notice> notices;
    /// Newest first.
    QList<Article> articles;
    qint64 lastId = 0;
};

} // namespace ondrel::devserver
