/*
 * Makes numbered chat messages between the account and one peer, and writes them to the database
 * page by page. Storing calls the maker once a page, and both go on from the same counter, so ids,
 * times and sequence numbers keep rising over repeated calls on one object. A second object starts
 * from 1 again and makes the same ids.
 */
#include "history.h"

#include "core/database/app_database.h"
#include "core/database/message_store.h"
#include "devserver/files.h"
#include "devserver/world/world.h"
#include "support/test.h"

namespace ondrel::test {

QString History::chatWith(qint64 peer)
{
    return devserver::World::chatOf(owner.toLongLong(), peer);
}

QList<MessageEntity> History::make(qint64 peer, int count, const QString& pictureUrl)
{
    const QStringList texts{"好的",
                            "明天下午三点在会议室见，记得带上资料。",
                            "收到 👍😀",
                            "详情见 https://example.com/notes",
                            QString("这是一段比较长的话，需要换行才能显示完。").repeated(6),
                            "Sounds good, see you there.",
                            "第一行\n第二行\n第三行"};
    const QString picture =
        Json(
            QJsonObject{{"url", pictureUrl}, {"thumbUrl", devserver::thumbnailUrl(pictureUrl)}, {"w", 640}, {"h", 427}})
            .encode();
    const QString sessionId = chatWith(peer);
    const QString other = QString::number(peer);
    QList<MessageEntity> messages;
    for (int index = 0; index < count; ++index) {
        // Counts on from earlier calls: the first message is 1, with id 10000001 and a time 20
        // seconds after the base.
        const qint64 number = ++m_count;
        const qint64 time = 1'700'000'000'000 + number * 20'000;
        const bool isSelf = number % 3 == 0;
        // Goes by the place in this call, not by the running number: 12 messages have pictures at
        // 4 and 9.
        const bool isPicture = !pictureUrl.isEmpty() && index % 5 == 4;
        messages.append({.userId = owner,
                         .messageId = QString::number(10'000'000 + number),
                         .sessionId = sessionId,
                         .sendId = isSelf ? owner : other,
                         .recvId = isSelf ? other : owner,
                         .type = isPicture ? "image" : "text",
                         .content = isPicture ? picture : texts[number % texts.size()],
                         .timestamp = time,
                         .isRead = true,
                         .isSelf = isSelf,
                         .status = MessageStatus::sent,
                         .messageType = isPicture ? 1 : 0,
                         .sendTime = time,
                         .seqNo = number});
    }
    return messages;
}

void History::store(qint64 peer, int count, const QString& pictureUrl)
{
    constexpr int page = 20'000;
    // 45,000 messages go in as 20,000, 20,000 and 5,000. A page is a multiple of five, so picture
    // spacing holds across pages. Zero or less stores nothing.
    for (; count > 0; count -= page)
        await(db().write(store::saveMessages, make(peer, std::min(count, page), pictureUrl),
                         store::SaveOptions{.isHistorySync = true}));
}

} // namespace ondrel::test
