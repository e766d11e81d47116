#pragma once

#include <QStringList>

// What the card of a collected message shows, from its type and content alone. The content is another person's
// input: every key is optional, and whatever it holds gives a readable card.

namespace ondrel {

struct FavoriteBody {
    enum class Kind { Image, Voice, Video, Sticker, Record, Invitation, GroupCard, UserCard, Text };

    Kind kind = Kind::Text;
    /// The remote address of the picture, the video's frame or the avatar; empty draws the placeholder.
    QString picture;
    /// The bold line: a card's or an invitation's name, a record's title, a voice's length.
    QString title;
    /// The line under it: who invited whom, "点击查看群聊资料", a record's "共 n 条".
    QString detail;
    /// A record's summaries, at most three.
    QStringList lines;
    /// Of a text.
    QString text;
};

FavoriteBody favoriteBodyOf(int type, const QString& content);

/// The remote address under the first present of `keys` when the content is a JSON object, else the content itself;
/// an object without any of them gives its own text with `orContent`, else nothing. Never a local file.
QString addressOf(const QString& content, std::initializer_list<const char*> keys, bool orContent = true);

} // namespace ondrel
