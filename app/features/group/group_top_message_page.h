#pragma once

#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class StatusView;
struct PinnedContent;

/// "置顶详情": the whole of the message pinned in a group chat, with its sender and day. It reads only.
class GroupTopMessagePage : public AppScaffold {
public:
    GroupTopMessagePage(const QString& groupId, const QJsonObject& given);

private:
    Task<> load(QJsonObject given);
    QWidget* contentOf(const PinnedContent& content);

    QString m_groupId;
    StatusView* m_status;
    QWidget* m_body;
};

} // namespace ondrel
