/*
 * Fills the collection of `me` with eleven saved messages that cover ten message types, plain text
 * appearing twice. Pictures and the voice sample are published first, because their urls go inside
 * the message contents. Sender names are read from the accounts, so those must have been seeded
 * before this runs.
 */
#include "core/common/clock.h"
#include "devserver/demo/demo.h"
#include "devserver/files.h"
#include "devserver/pictures.h"
#include "devserver/routes/collections.h"
#include "devserver/world/world.h"

namespace ondrel::devserver::demo {

namespace {

// Turns structured content into a string, since both a record and an entry of a chat history carry
// their content as text.
QString encoded(const QJsonObject& content)
{
    return Json(content).encode();
}

} // namespace

void seedCollections(Server& server)
{
    Collections& collections = server.state<Collections>();
    const auto name = [&](UserId user) { return server.accounts().at(user).nickName(); };
    const QString photo = publishPicture(server, "photo.jpg", [] { return paintLandscape(3); });
    const QString emblem = publishPicture(server, "emblem.png", [] { return paintEmblem(2); });
    const QString face = publishPicture(server, "avatar.png", [] { return paintAvatar(4); });
    const QString voice = publishSample(server, "voice.m4a");
    // The forwarded chat history further down uses this list three times: its size as the count,
    // its first four entries as the preview and all five as the items.
    const QJsonArray entries{
        QJsonObject{{"sendNickName", name(su)}, {"type", 0}, {"content", "周六早上八点在山脚集合"}},
        QJsonObject{{"sendNickName", name(me)}, {"type", 1}, {"content", encoded({{"url", photo}})}},
        QJsonObject{{"sendNickName", name(su)}, {"type", 3}, {"content", encoded({{"url", voice}, {"duration", 3}})}},
        QJsonObject{{"sendNickName", name(me)}, {"type", 0}, {"content", "好，我带上水和干粮"}},
        QJsonObject{{"sendNickName", name(su)}, {"type", 0}, {"content", "记得防晒"}},
    };
    // Being 64 bits wide, this keeps the products below from overflowing: 40 days come to
    // 3,456,000,000 ms, too much for a 32-bit int.
    const qint64 minute = 60'000;
    const qint64 now = nowMs();
    // Oldest first, since each is put before the one before.
    const struct {
        UserId sender;
        int type;
        // Encoded JSON in every record but the last, whose text is stored bare, so that a text
        // message occurs in both forms.
        QString content;
        // A JSON value, because the times come in three forms: the first is a date string, the
        // second is in seconds, and the rest are in milliseconds.
        QJsonValue time;
    } records[] = {
        {chen, 2, encoded({{"fileName", "行程安排.pdf"}, {"fileSize", 284'113}, {"url", photo}}),
         "2026-03-14 09:30:00"},
        {xia, 22, encoded({{"groupName", "周末登山队"}, {"inviterNickName", name(xia)}, {"inviteeNickName", name(me)}}),
         (now - 40 * 24 * 60 * minute) / 1000},
        {zhou, 6, encoded({{"groupId", hikersGroup}, {"groupName", "周末登山队"}, {"headImage", emblem}}),
         now - 9 * 24 * 60 * minute},
        {gao, 5, encoded({{"userId", qint64(gao)}, {"nickName", name(gao)}, {"headImage", face}}),
         now - 3 * 24 * 60 * minute},
        {su, 7, encoded({{"imageUrl", face}, {"name", "表情"}}), now - 30 * 60 * minute},
        {xu, 4, encoded({{"videoUrl", publishSample(server, "clip.mp4")}}), now - 26 * 60 * minute},
        {su, 3, encoded({{"url", voice}, {"duration", 4}}), now - 5 * 60 * minute},
        {chen, 23,
         encoded({{"title", name(su) + "和" + name(me) + "的聊天记录"},
                  {"count", entries.size()},
                  {"preview", QJsonArray{entries[0], entries[1], entries[2], entries[3]}},
                  {"items", entries}}),
         now - 3 * 60 * minute},
        {tang, 1, encoded({{"url", photo}, {"thumbUrl", thumbnailUrl(photo)}, {"w", 1280}, {"h", 853}}),
         now - 50 * minute},
        {lu, 0, encoded({{"content", "明天的会议改到下午三点，地点不变。"}}), now - 12 * minute},
        {su, 0, "这家店的牛肉面真的很好吃，下次一起去！", now - 2 * minute},
    };
    // Raised before each use, so the records get 900001 to 900011 and no two share an id.
    qint64 messageId = 900'000;
    for (const auto& record : records)
        collections.add(me, {{"messageId", ++messageId},
                             {"sessionId", World::chatOf(me, record.sender)},
                             {"messageType", record.type},
                             {"messageContent", record.content},
                             {"sendNickName", name(record.sender)},
                             {"createTime", record.time}});
}

} // namespace ondrel::devserver::demo
