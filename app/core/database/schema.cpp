/*
 * Maps the entity types to their tables and puts together the SQL that creates the store. Each
 * `tableOf` builds its description on the first call and returns the same object from then on;
 * generic code such as `copyRows` takes the table name and column list from it. `allTables`
 * gathers the descriptions, and `schemaSql` joins their CREATE statements with the indexes. Column
 * names are also written out in SQL texts, here and in the files that query the store, so a
 * renamed column has to be changed there too.
 */
#include "core/database/schema.h"

#include "core/database/message_index.h"

#include <utility>

namespace ondrel {

// The member pointer is a template argument, so a renamed or removed field stops the build. The
// column name beside it is plain text, and a mistake in it shows only when SQLite prepares a
// statement that uses it.
template <>
const TableInfo& tableOf<MessageEntity>()
{
    using E = MessageEntity;
    // A message is identified by its row id and also by account and message id together. The pair
    // lets two accounts hold the same message as two rows. It also means that an echo cannot take
    // the server's id while another row of the account has it, which is why
    // `updateMessageStatusAndId` looks for that row first.
    static const TableInfo table(E(), Table::Messages, "messages", {"id", "user_id, message_id"},
                                 {
                                     column<&E::id>("id"),
                                     column<&E::userId>("user_id"),
                                     column<&E::messageId>("message_id"),
                                     column<&E::sessionId>("session_id"),
                                     column<&E::sendId>("send_id"),
                                     column<&E::recvId>("recv_id"),
                                     column<&E::type>("type"),
                                     column<&E::content>("content"),
                                     column<&E::timestamp>("timestamp"),
                                     column<&E::isRead>("is_read"),
                                     column<&E::isSelf>("is_self"),
                                     column<&E::status>("status"),
                                     column<&E::messageType>("message_type"),
                                     column<&E::sendTime>("send_time"),
                                     column<&E::extraJson>("extra_json"),
                                     column<&E::seqNo>("seq_no"),
                                 });
    return table;
}

// `last_message` and `last_message_content` get the same preview from `showNewestMessage` and are
// both emptied when a chat is cleared. Code that changes one of them has to change the other.
template <>
const TableInfo& tableOf<SessionEntity>()
{
    using E = SessionEntity;
    // `clearSessionMessages` sets `updated_at` with SQLite's `unixepoch()`, which counts whole
    // seconds, but `clear_timestamp` from `nowMs()`. The two are not to be compared directly.
    // `clear_timestamp` above 0 also marks a session that `carryOver` must save, as the time of a
    // clearing is stored nowhere else here.
    static const TableInfo table(E(), Table::Sessions, "sessions", {"id", "user_id, session_id"},
                                 {
                                     column<&E::id>("id"),
                                     column<&E::userId>("user_id"),
                                     column<&E::sessionId>("session_id"),
                                     column<&E::name>("name"),
                                     column<&E::avatar>("avatar"),
                                     column<&E::type>("type"),
                                     column<&E::lastMessage>("last_message"),
                                     column<&E::updateTime>("update_time"),
                                     column<&E::unreadCount>("unread_count"),
                                     column<&E::isTop>("is_top"),
                                     column<&E::isMute>("is_mute"),
                                     column<&E::targetId>("target_id"),
                                     column<&E::title>("title"),
                                     column<&E::headImage>("head_image"),
                                     column<&E::lastMessageId>("last_message_id"),
                                     column<&E::lastMessageContent>("last_message_content"),
                                     column<&E::lastMessageTime>("last_message_time"),
                                     column<&E::isDnd>("is_dnd"),
                                     column<&E::draft>("draft"),
                                     column<&E::updatedAt>("updated_at"),
                                     column<&E::clearTimestamp>("clear_timestamp"),
                                     column<&E::memberLevel>("member_level"),
                                     column<&E::isBfType>("is_bf_type"),
                                     column<&E::online>("online"),
                                     column<&E::isBusy>("is_busy"),
                                     column<&E::avatarAccessory>("avatar_accessory"),
                                     column<&E::lastSeqNo>("last_seq_no"),
                                     column<&E::lastOfflineTime>("last_offline_time"),
                                 });
    return table;
}

// `user_id` is a key by itself here, so it names the user described and not the account that owns
// the row. One row serves all accounts, and what is written for one of them is seen by the others.
template <>
const TableInfo& tableOf<UserEntity>()
{
    using E = UserEntity;
    static const TableInfo table(E(), Table::Users, "users", {"id", "user_id"},
                                 {
                                     column<&E::id>("id"),
                                     column<&E::userId>("user_id"),
                                     column<&E::nickname>("nickname"),
                                     column<&E::avatar>("avatar"),
                                     column<&E::remark>("remark"),
                                     column<&E::gender>("gender"),
                                     column<&E::signature>("signature"),
                                     column<&E::avatarThumb>("avatar_thumb"),
                                     column<&E::vipStatus>("vip_status"),
                                     column<&E::beautifulMark>("beautiful_mark"),
                                     column<&E::isBfType>("is_bf_type"),
                                     column<&E::companyName>("company_name"),
                                     column<&E::updatedAt>("updated_at"),
                                 });
    return table;
}

template <>
const TableInfo& tableOf<FriendEntity>()
{
    using E = FriendEntity;
    // There is no row id; account and friend id together are the key. `deleted`,
    // `is_special_care`, `group_id`, `sort_key_initial` and `nickname` are also named by the
    // indexes in `addedIndexesSql`, so a change to one of them concerns both places.
    static const TableInfo table(E(), Table::Friends, "friends", {"user_id, friend_id"},
                                 {
                                     column<&E::userId>("user_id"),
                                     column<&E::friendId>("friend_id"),
                                     column<&E::groupId>("group_id"),
                                     column<&E::nickname>("nickname"),
                                     column<&E::showNickName>("show_nick_name"),
                                     column<&E::remarkNickName>("remark_nick_name"),
                                     column<&E::headImage>("head_image"),
                                     column<&E::companyName>("company_name"),
                                     column<&E::isDnd>("is_dnd"),
                                     column<&E::isTop>("is_top"),
                                     column<&E::deleted>("deleted"),
                                     column<&E::isSpecialCare>("is_special_care"),
                                     column<&E::online>("online"),
                                     column<&E::isBusy>("is_busy"),
                                     column<&E::onlineWeb>("online_web"),
                                     column<&E::onlineApp>("online_app"),
                                     column<&E::vipStatus>("vip_status"),
                                     column<&E::beautifulMark>("beautiful_mark"),
                                     column<&E::isBfType>("is_bf_type"),
                                     column<&E::sortKeyInitial>("sort_key_initial"),
                                     column<&E::noAllowHimLook>("no_allow_him_look"),
                                     column<&E::noLookHim>("no_look_him"),
                                     column<&E::lastOfflineTime>("last_offline_time"),
                                     column<&E::updatedAt>("updated_at"),
                                 });
    return table;
}

template <>
const TableInfo& tableOf<FriendGroupEntity>()
{
    using E = FriendGroupEntity;
    // The account is part of the key, so group 5 of one account and group 5 of another are two
    // rows. A lookup by `group_id` alone could return the wrong one.
    static const TableInfo table(E(), Table::FriendGroups, "friend_groups", {"user_id, group_id"},
                                 {
                                     column<&E::userId>("user_id"),
                                     column<&E::groupId>("group_id"),
                                     column<&E::groupName>("group_name"),
                                     column<&E::sortNo>("sort_no"),
                                     column<&E::deleted>("deleted"),
                                     column<&E::updatedAt>("updated_at"),
                                 });
    return table;
}

template <>
const TableInfo& tableOf<BlacklistEntity>()
{
    using E = BlacklistEntity;
    // The pair has a direction: account 1 with target 2 and account 2 with target 1 are separate
    // rows, and neither implies the other.
    static const TableInfo table(E(), Table::Blacklists, "blacklists", {"user_id, target_user_id"},
                                 {
                                     column<&E::userId>("user_id"),
                                     column<&E::targetUserId>("target_user_id"),
                                     column<&E::nickname>("nickname"),
                                     column<&E::headImageThumb>("head_image_thumb"),
                                     column<&E::companyName>("company_name"),
                                     column<&E::vipStatus>("vip_status"),
                                     column<&E::beautifulMark>("beautiful_mark"),
                                     column<&E::isBfType>("is_bf_type"),
                                     column<&E::createTime>("create_time"),
                                     column<&E::updatedAt>("updated_at"),
                                 });
    return table;
}

namespace {

/// The columns of a record's `GroupPermissions`, in their order.
template <class Row>
std::vector<ColumnInfo> permissionColumns()
{
    // The index sequence unpacks `flags` at compile time: with three flags, `index` is 0, 1 and 2,
    // and the braces hold three `column` calls in that order. The member pointer is a template
    // argument, so `flags` must be a compile-time constant, and a run-time loop could not do the
    // same. The vector's element type is deduced from the calls, so there has to be at least one
    // flag. A new entry in `flags` becomes a column without a change here.
    return []<std::size_t... index>(std::index_sequence<index...>) {
        return std::vector{
            column<GroupPermissions::flags[index].member, Row>(GroupPermissions::flags[index].column)...};
    }(std::make_index_sequence<GroupPermissions::flags.size()>());
}

// Appends the parts in the order given, which becomes the order of the table's columns. A finished
// vector cannot be spread inside a braced list, so the permission columns need this step. An empty
// part adds nothing.
std::vector<ColumnInfo> joined(std::initializer_list<std::vector<ColumnInfo>> parts)
{
    std::vector<ColumnInfo> all;
    for (const std::vector<ColumnInfo>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace

template <>
const TableInfo& tableOf<GroupSummaryEntity>()
{
    using E = GroupSummaryEntity;
    // 17 columns come first, then one for each permission flag, then 4 more; ten flags would make
    // 31. A flag must not be listed by hand as well, because SQLite rejects a table that names a
    // column twice.
    static const TableInfo table(E(), Table::GroupSummaries, "group_summaries", {"user_id, group_id"},
                                 joined({{
                                             column<&E::userId>("user_id"),
                                             column<&E::groupId>("group_id"),
                                             column<&E::ownerId>("owner_id"),
                                             column<&E::name>("name"),
                                             column<&E::showGroupName>("show_group_name"),
                                             column<&E::headImage>("head_image"),
                                             column<&E::headImageThumb>("head_image_thumb"),
                                             column<&E::remarkGroupName>("remark_group_name"),
                                             column<&E::remarkNickName>("remark_nick_name"),
                                             column<&E::isTop>("is_top"),
                                             column<&E::isDnd>("is_dnd"),
                                             column<&E::isMuted>("is_muted"),
                                             column<&E::quit>("quit"),
                                             column<&E::memberVersion>("member_version"),
                                             column<&E::beautifulMark>("beautiful_mark"),
                                             column<&E::isBfType>("is_bf_type"),
                                             column<&E::groupLevel>("group_level"),
                                         },
                                         permissionColumns<E>(),
                                         {
                                             column<&E::isCloseMemberChangeNotice>("is_close_member_change_notice"),
                                             column<&E::isAllowSearchGroup>("is_allow_search_group"),
                                             column<&E::isApply>("is_apply"),
                                             column<&E::updatedAt>("updated_at"),
                                         }}));
    return table;
}

// All three ids are needed in the key. With account and group alone, a group could hold just one
// member; without the account, two accounts in the same group would share its rows.
template <>
const TableInfo& tableOf<GroupMemberEntity>()
{
    using E = GroupMemberEntity;
    static const TableInfo table(E(), Table::GroupMembers, "group_members", {"user_id, group_id, member_user_id"},
                                 {
                                     column<&E::userId>("user_id"),
                                     column<&E::groupId>("group_id"),
                                     column<&E::memberUserId>("member_user_id"),
                                     column<&E::showNickName>("show_nick_name"),
                                     column<&E::remarkNickName>("remark_nick_name"),
                                     column<&E::remarkGroupName>("remark_group_name"),
                                     column<&E::showGroupName>("show_group_name"),
                                     column<&E::headImage>("head_image"),
                                     column<&E::companyName>("company_name"),
                                     column<&E::isManager>("is_manager"),
                                     column<&E::isMuted>("is_muted"),
                                     column<&E::quit>("quit"),
                                     column<&E::online>("online"),
                                     column<&E::vipStatus>("vip_status"),
                                     column<&E::isBfType>("is_bf_type"),
                                     column<&E::version>("version"),
                                     column<&E::avatarAccessory>("avatar_accessory"),
                                     column<&E::updatedAt>("updated_at"),
                                 });
    return table;
}

template <>
const TableInfo& tableOf<DeletedMessageEntity>()
{
    using E = DeletedMessageEntity;
    // A row here outlives the message it names, as `deleteMessagesWithBlacklist` writes it and
    // then removes the message. Deleting the same message again meets the same key, so the row has
    // to be upserted, not inserted.
    static const TableInfo table(E(), Table::DeletedMessages, "deleted_messages", {"user_id, message_id"},
                                 {
                                     column<&E::userId>("user_id"),
                                     column<&E::messageId>("message_id"),
                                     column<&E::deletedTime>("deleted_time"),
                                 });
    return table;
}

template <>
const TableInfo& tableOf<GeneralCacheEntity>()
{
    using E = GeneralCacheEntity;
    // A cache key is unique only within an account, so a lookup must give both.
    static const TableInfo table(E(), Table::GeneralCaches, "general_caches", {"user_id, cache_key"},
                                 {
                                     column<&E::userId>("user_id"),
                                     column<&E::cacheKey>("cache_key"),
                                     column<&E::cacheData>("cache_data"),
                                     column<&E::updatedAt>("updated_at"),
                                 });
    return table;
}

template <>
const TableInfo& tableOf<GroupNoticeCacheEntity>()
{
    using E = GroupNoticeCacheEntity;
    // The notices of a group stand together in one JSON text. Changing a single notice means
    // writing the whole list again.
    static const TableInfo table(E(), Table::GroupNoticeCaches, "group_notice_caches", {"user_id, group_id"},
                                 {
                                     column<&E::userId>("user_id"),
                                     column<&E::groupId>("group_id"),
                                     column<&E::noticeListJson>("notice_list_json"),
                                     column<&E::updatedAt>("updated_at"),
                                 });
    return table;
}

template <>
const TableInfo& tableOf<SyncCursorEntity>()
{
    using E = SyncCursorEntity;
    // The account alone is the key, so its cursors share one row. Code that writes the whole
    // entity to advance one cursor has to carry the current values of the others. `carryOver` does
    // not copy this table, so a salvaged store begins without cursors.
    static const TableInfo table(E(), Table::SyncCursors, "sync_cursors", {"user_id"},
                                 {
                                     column<&E::userId>("user_id"),
                                     column<&E::sessionSinceTime>("session_since_time"),
                                     column<&E::friendSinceTime>("friend_since_time"),
                                     column<&E::blacklistSinceTime>("blacklist_since_time"),
                                     column<&E::groupSinceVersion>("group_since_version"),
                                     column<&E::eventSinceTime>("event_since_time"),
                                     column<&E::updatedAt>("updated_at"),
                                 });
    return table;
}

template <>
const TableInfo& tableOf<UserEventEntity>()
{
    using E = UserEventEntity;
    // Account and event id form the key, so an event that arrives twice cannot become two rows.
    static const TableInfo table(E(), Table::UserEvents, "user_events", {"user_id, event_id"},
                                 {
                                     column<&E::userId>("user_id"),
                                     column<&E::eventId>("event_id"),
                                     column<&E::eventType>("event_type"),
                                     column<&E::sessionId>("session_id"),
                                     column<&E::sessionType>("session_type"),
                                     column<&E::bizId>("biz_id"),
                                     column<&E::payloadJson>("payload_json"),
                                     column<&E::createTime>("create_time"),
                                 });
    return table;
}

const std::vector<const TableInfo*>& allTables()
{
    // A table that is missing from this list is not created by `schemaSql`, and statements on it
    // then fail. The order is the order of creation. The pointers stay valid because each leads to
    // a function-local static that lives until the program ends.
    static const std::vector<const TableInfo*> tables{
        &tableOf<MessageEntity>(),      &tableOf<SessionEntity>(),          &tableOf<UserEntity>(),
        &tableOf<FriendEntity>(),       &tableOf<FriendGroupEntity>(),      &tableOf<BlacklistEntity>(),
        &tableOf<GroupSummaryEntity>(), &tableOf<GroupMemberEntity>(),      &tableOf<DeletedMessageEntity>(),
        &tableOf<GeneralCacheEntity>(), &tableOf<GroupNoticeCacheEntity>(), &tableOf<SyncCursorEntity>(),
        &tableOf<UserEventEntity>(),
    };
    return tables;
}

std::string schemaSql()
{
    std::string sql;
    // The texts are joined without a separator, so each `createSql` must end with its own
    // semicolon. Tables come before the indexes, which can only be created on a table that exists.
    for (const TableInfo* table : allTables())
        sql += table->createSql;
    // A partial index: SQLite uses it only for a query whose WHERE implies the same condition, so
    // such queries should take their text from `sql::mayBeFriendRequest` too.
    sql += "CREATE INDEX idx_messages_friend_request ON messages (id) WHERE " + sql::mayBeFriendRequest + ";";
    // Meant for a new database, as a plain CREATE INDEX fails when the name is taken. The first
    // index holds an account's sessions with `is_top` first and the newest next, so that order
    // needs no sort. The unread index serves only queries that repeat its two conditions.
    // `idx_group_members_member` finds a user across groups, which the table's key cannot do well,
    // since `group_id` stands before the member there.
    return sql + messageIndexSql() + R"(
        CREATE INDEX idx_sessions_user_top_time ON sessions (user_id, is_top DESC, last_message_time DESC);
        CREATE INDEX idx_sessions_unread ON sessions (user_id, unread_count) WHERE is_dnd = 0 AND unread_count <> 0;
        CREATE INDEX idx_group_members_member ON group_members (user_id, member_user_id);
        CREATE INDEX idx_sessions_user_target ON sessions (user_id, target_id);
        CREATE INDEX idx_group_members_version ON group_members (user_id, group_id, version DESC);
    )" + addedIndexesSql();
}

std::span<const SchemaStep> schemaSteps()
{
    // Static, because the span only points to the elements and a local vector would be gone before
    // the caller reads them. With no entries, a loop over the steps does nothing.
    static const std::vector<SchemaStep> steps;
    return steps;
}

std::string addedIndexesSql()
{
    // IF NOT EXISTS allows this to run on a store that already has the indexes. An existing index
    // of the same name is left as it is, so a changed definition needs a new name. The first index
    // gives an account's friends by `is_special_care`, initial and nickname without a sort. The
    // second holds the columns for counts by deletion, care and group, which can then be read from
    // the index alone.
    return R"(
        CREATE INDEX IF NOT EXISTS idx_friends_user_order
            ON friends (user_id, is_special_care DESC, sort_key_initial, nickname);
        CREATE INDEX IF NOT EXISTS idx_friends_user_counts ON friends (user_id, deleted, is_special_care, group_id);
    )";
}

} // namespace ondrel
