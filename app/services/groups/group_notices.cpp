/*
 * Serves a group's notices and its pinned message from memory, the store and the server. The
 * method remembered looks only at memory, kept reads the store and fills memory where it has
 * nothing, and load asks the server, replaces what is remembered and, if the account is still the
 * same, updates the store and the chat's strip. Publishing, pinning and removing only go to the
 * server, so a new load is needed to see their effect here. Memory and store are keyed by account
 * and bare group id.
 */
#include "services/groups/group_notices.h"

#include "core/common/log.h"
#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/cache_store.h"
#include "core/database/group_member_store.h"
#include "core/database/message_store.h"
#include "core/people/group.h"
#include "services/account/account_memory.h"
#include "services/api/group_api_service.h"
#include "services/groups/group_applications.h"
#include "services/message/session_memory_manager.h"
#include "services/people/group_directory.h"

namespace ondrel {

namespace {

// The tag makes this a separate instance of the template, even beside another memory with the same
// value type.
AccountMemory<NoticeBoard>& boards()
{
    return memoryOf<struct NoticeBoardsTag, NoticeBoard>();
}

QString encoded(const QList<QJsonObject>& notices)
{
    QJsonArray list;
    for (const QJsonObject& notice : notices)
        list.append(notice);
    return Json(list).encode();
}

// With this, "group_12" and "12" lead to the same board.
QString bare(const QString& groupId)
{
    return SessionIdUtil::bareGroupId(groupId);
}

/// The stored message fills what the pinned copy lacks.
QJsonObject completed(QJsonObject pinned, const MessageEntity& stored)
{
    // Made before the first change, so the tests below see the pinned copy as it came. What it
    // already has wins: a content of "a" stays when the stored message says "b", and only an empty
    // one is replaced.
    const Json given(pinned);
    if (given["content"].text().isEmpty() && !stored.content.isEmpty())
        pinned["content"] = stored.content;
    if (given["type"].text().isEmpty())
        pinned["type"] = stored.type;
    // Here absence is the test, not emptiness, so a value that is present stays as it is.
    if (!given["messageType"].isPresent())
        pinned["messageType"] = stored.messageType;
    if (given["sendId"].text().isEmpty() && !stored.sendId.isEmpty())
        pinned["sendId"] = stored.sendId;
    if (!given["sendTime"].isPresent() && stored.timestamp > 0)
        pinned["sendTime"] = stored.timestamp;
    return pinned;
}

} // namespace

// The partition must be stable to keep the order inside each part: for a, b, c, d with b and d
// pinned the result is b, d, a, c.
QList<QJsonObject> pinnedFirst(QList<QJsonObject> notices)
{
    std::ranges::stable_partition(notices, [](const QJsonObject& notice) { return Json(notice)["isTop"].flag(); });
    return notices;
}

GroupNotices& GroupNotices::instance()
{
    static ProcessWide<GroupNotices> one;
    return one.get();
}

std::optional<NoticeBoard> GroupNotices::remembered(const QString& groupId)
{
    // The board is copied out, so the caller holds no pointer into the memory.
    const NoticeBoard* found = boards().find(bare(groupId));
    return found ? std::optional(*found) : std::nullopt;
}

Task<std::optional<QList<QJsonObject>>> GroupNotices::kept(QString groupId)
{
    groupId = bare(groupId);
    // Fixed before the read, so the board is remembered for the account it was read for.
    const QString account = AccountMemory<NoticeBoard>::account();
    try {
        const auto text = co_await db().read(store::getGroupNoticeCache, account, groupId);
        if (text && !text->isEmpty()) {
            const QList<QJsonObject> notices = objectsIn(Json::parse(*text));
            // The roles stay unknown until the server has answered; what it gave meanwhile is newer.
            if (!notices.isEmpty() && !boards().find(groupId))
                boards().put(account, groupId, {.notices = notices});
            // A kept text without notices gives an empty list, not none, and is not remembered.
            co_return notices;
        }
    } catch (const std::exception& error) {
        // A failed read or parse is only logged; the caller sees it as nothing kept.
        debugLog("[GroupNotices] read sqlite error: %1", errorText(error));
    }
    co_return std::nullopt;
}

Task<NoticeBoard> GroupNotices::load(QString groupId)
{
    groupId = bare(groupId);
    const QString account = AccountMemory<NoticeBoard>::account();
    const Json info = co_await groups().refresh(groupId);
    if (!info.isObject())
        throw std::runtime_error("群信息加载失败");
    NoticeBoard board;
    // The owner's id stands either directly in the group or inside an owner object.
    const QString ownerId = info["ownerId"].orElse(info["owner"]["id"]).text();
    // Without the first test, a missing owner would match an empty account.
    board.isOwner = !ownerId.isEmpty() && ownerId == account;
    // An owner needs no further lookup. The manager role comes from the stored member row, and a
    // row that is missing or cannot be read leaves it false.
    if (!board.isOwner) {
        const auto own = co_await orElse(db().read(store::getGroupMember, account, groupId, account));
        board.isManager = own && own->isManager;
    }
    // Nothing has been remembered up to here, so a failure of this call leaves an earlier board in
    // place.
    board.notices = pinnedFirst(objectsIn(co_await GroupApiService::getNoticeList(groupId)));
    boards().put(account, groupId, board);
    // Another account may have signed in during the waits. The board is still remembered under its
    // own account, but the strip and the store are then left alone.
    if (account == currentUserId()) {
        // The chat's strip opens with what was seen here.
        const QString text = encoded(board.notices);
        // With no usable notice the strip gets an empty object; the update is not skipped.
        SessionMemoryManager::instance().updateGroupStrips(
            groupId, {.notice = groupNoticeDataOf(Json::parse(text)).value_or(QJsonObject())});
        // Not awaited, so the board is returned without waiting for the write.
        succeeds(db().write(store::saveGroupNoticeCache, account, groupId, text));
    }
    co_return board;
}

Task<> GroupNotices::publish(QString groupId, QString content, bool isAtAll, bool isTop)
{
    co_await GroupApiService::publishNotice(content, bare(groupId), isAtAll, isTop);
}

Task<> GroupNotices::setTop(QString groupId, QString noticeId, bool isTop)
{
    co_await GroupApiService::setTopNotice(bare(groupId), isTop, noticeId);
}

Task<> GroupNotices::remove(QString groupId, QString noticeId)
{
    co_await GroupApiService::deleteNotice(bare(groupId), noticeId);
}

Task<QJsonObject> GroupNotices::pinnedMessage(QString groupId, QJsonObject given)
{
    groupId = bare(groupId);
    const QString account = currentUserId();
    std::optional<QJsonObject> pinned;
    // A message from the chat makes both lookups below unnecessary.
    if (!given.isEmpty())
        pinned = given;
    if (!pinned && !groupId.isEmpty() && !account.isEmpty()) {
        const auto text = co_await orElse(db().read(store::getGeneralCache, account, CacheKey::topMessage(groupId)));
        if (const Json kept = Json::parse(text.value_or(QString())); kept.isObject())
            pinned = kept.object();
    }
    // This step needs only the group id, so it is also tried without an account; the answer is
    // then not kept.
    if (!pinned && !groupId.isEmpty()) {
        const Json info = co_await orElse(GroupApiService::getGroupInfo(groupId, false));
        if (info["topMessage"].isObject()) {
            pinned = info["topMessage"].object();
            // Once kept, this copy answers later calls before the server is asked.
            if (!account.isEmpty())
                succeeds(db().write(store::saveGeneralCache, account, CacheKey::topMessage(groupId),
                                    info["topMessage"].encode()));
        }
    }
    if (!pinned)
        co_return {};
    // The id may stand under any of three names. Without an id, an account or a stored message,
    // the pinned copy is returned unchanged.
    const QString messageId = Json(*pinned).first("id", "messageId", "msgId").text();
    if (!messageId.isEmpty() && !account.isEmpty())
        if (const auto stored = co_await orElse(db().read(store::getMessageByMessageId, account, messageId)))
            co_return completed(*pinned, *stored);
    co_return *pinned;
}

} // namespace ondrel
