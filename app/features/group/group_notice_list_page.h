#pragma once

#include "services/groups/group_notices.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class IconButton;
class StatusView;

/// What the publish sheet holds; it outlives a failed publish, so that nothing typed is lost.
struct NoticeDraft {
    QString content;
    bool isTop = false;
    bool isAtAll = false;
};

/// A group's notices, pinned ones first, from memory or the store at once and from the server a moment later. Its
/// owner and managers publish, pin, unpin and delete them.
class GroupNoticeListPage : public AppScaffold {
public:
    GroupNoticeListPage(const QString& groupId, const QJsonObject& initial);

    /// Sends the draft; true when it was published.
    Task<bool> publish(NoticeDraft draft);

private:
    Task<> load();
    void present();
    QWidget* cardOf(const QJsonObject& notice);
    Task<> openPublish();
    Task<> openMenu(QJsonObject notice);
    Task<> toggleTop(QJsonObject notice);
    Task<> remove(QJsonObject notice);

    QString m_groupId;
    NoticeBoard m_board;
    bool m_loading = true;
    QString m_error;
    IconButton* m_publish;
    StatusView* m_status;
    QWidget* m_cards;
};

} // namespace ondrel
