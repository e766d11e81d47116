#pragma once

#include "core/common/path.h"
#include "core/common/state.h"
#include "core/common/task.h"
#include "core/database/entities.h"
#include "core/people/group.h"
#include "core/people/profile.h"

#include <QObject>
#include <QSet>

// The rules of the history search of one conversation, without widgets.

namespace ondrel {

class ChatMembers;

/// The tabs, in their order: the text messages that hold the keyword, every picture and video, every file.
enum class HistoryTab { All, Media, Files };

namespace ChatHistorySearch {

/// The store's rows of one tab, newest first. The keyword filters only the first tab, where an empty one finds nothing.
Task<QList<MessageEntity>> run(QString owner, QString sessionId, HistoryTab tab, QString keyword);

/// A row's second line: "[图片]", "[视频]", "[文件] " and the file's name, or the text.
QString summaryOf(const MessageEntity& message);
bool isVideo(const MessageEntity& message);

/// A result's time, as seen at `now`: "HH:mm" today, "昨天 HH:mm", the weekday within a week, else the date. Days are
/// whole 24-hour periods since the message.
QString rowTime(qint64 time, qint64 now);
/// A grid cell's date and time, of the send time where there is one; a time of ten digits is in seconds.
QString cellTime(const MessageEntity& message);

struct Thumbnail {
    enum class Kind { None, Picture, Broken };
    Kind kind = Kind::None;
    /// A web or "data:" address, or the sender's own file here.
    QString source;
};

/// What a grid cell shows. A local path counts only in the account's own message, for the content is the sender's.
Thumbnail thumbnailOf(const MessageEntity& message);

/// The viewer of a picture or a video; none when its content names no address.
std::optional<Path> viewerOf(const MessageEntity& message);

} // namespace ChatHistorySearch

/// The names and avatars of a conversation's senders, from the group's members or the directory of people, learned
/// as rows ask for them. `changed` tells when more is known.
class HistorySenders : public QObject {
public:
    HistorySenders(const QString& sessionId, QObject* parent);

    QString nameOf(const MessageEntity& message);
    QString avatarOf(const MessageEntity& message);
    /// The group's picture; empty for a one-to-one conversation or before the group is known.
    QString groupPicture() const { return firstFilled({m_group.avatarThumb, m_group.avatar}); }
    bool isGroup() const { return !m_groupId.isEmpty(); }

    Stream<> changed;

private:
    Task<> loadMembers();
    /// Starts following a sender who is no member; gives what is known of him now.
    Profile personOf(const QString& userId);

    QString m_owner;
    QString m_groupId;
    Group m_group;
    ChatMembers* m_members;
    QSet<QString> m_watched;
};

} // namespace ondrel
