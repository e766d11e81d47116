#include "services/message/collected_messages.h"

#include "core/common/process_wide.h"
#include "core/common/session_id_util.h"
#include "services/api/message_api_service.h"

namespace ondrel {

namespace {

Task<> uncollect(CollectedMessage message)
{
    co_await MessageApiService::toggleCollect(false, message.messageId, message.sessionId);
}

} // namespace

CollectedMessages& CollectedMessages::instance()
{
    static ProcessWide<CollectedMessages> one;
    return one.get();
}

Task<> CollectedMessages::remove(QList<CollectedMessage> messages)
{
    QList<Task<>> calls;
    for (const CollectedMessage& message : messages)
        calls.append(uncollect(message));
    co_await whenAll(std::move(calls));
}

Task<> CollectedMessages::sendInto(QString sessionId, QString senderId, QList<CollectedMessage> messages)
{
    const int sessionType = SessionIdUtil::isGroup(sessionId) ? 2 : 1;
    for (const CollectedMessage& message : messages)
        co_await MessageApiService::sendMessage(message.content, senderId, sessionId, sessionType, message.type);
}

} // namespace ondrel
