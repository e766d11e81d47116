#pragma once

#include "core/database/entities.h"

#include <QDateTime>
#include <QList>

namespace ondrel {

/// What the list shows of the stored conversations: none with oneself, one for each peer, no blank stranger, and only
/// those whose title or name holds `keyword`.
QList<SessionWithDetail> visibleSessions(const QList<SessionWithDetail>& sessions, const QString& ownId,
                                         const QString& keyword);

/// "09:05", "昨天 09:05" or "3/7".
QString formatSessionTime(qint64 epochMs, const QDateTime& now = QDateTime::currentDateTime());

/// A preview that is JSON gives its text, or "[消息]".
QString formatLastContent(const QString& text);

/// Without "group_".
QString groupIdOfSession(const SessionEntity& session);

/// How a conversation presents itself, in its row and in the header of its chat.
struct SessionLook {
    /// `summary` is that of a group row, and may be null.
    SessionLook(const SessionWithDetail& item, const GroupSummaryEntity* summary);

    bool isSystem = false;
    bool isGroup = false;
    QString name;
    /// Only ever a web address.
    QString avatarUrl;
    QString avatarFrame;
    int level = 0;
    bool isOfficial = false;
    bool isLiangInHeader = false;
    bool isLiangInName = false;
    bool isOnline = false;
    bool isBusy = false;
};

} // namespace ondrel
