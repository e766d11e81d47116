#include "core/database/message_index.h"

#include "core/common/message_type.h"

namespace ondrel {

namespace {

std::string code(MessageType type)
{
    return std::to_string(int(type));
}

using enum MessageType;

} // namespace

// SQLite uses a partial index only for a query that repeats its condition, so the condition is written here alone.
const MessageIndex MessageIndex::byTime{"idx_messages_user_session_time", "user_id, session_id, timestamp DESC"};
const MessageIndex MessageIndex::bySeqNo{"idx_messages_seq_no", "user_id, session_id, seq_no", "seq_no IS NOT NULL"};
const MessageIndex MessageIndex::unread{"idx_messages_unread", "user_id, session_id, is_self", "is_read = 0"};
const MessageIndex MessageIndex::byReceiver{
    "idx_messages_receiver", "user_id, recv_id, timestamp",
    "substr(session_id, 1, 6) <> 'group_' AND recv_id <> session_id AND recv_id <> user_id"};
const MessageIndex MessageIndex::bySender{
    "idx_messages_sender", "user_id, send_id, timestamp",
    "substr(session_id, 1, 6) <> 'group_' AND send_id <> session_id AND send_id <> user_id"};
const MessageIndex MessageIndex::money{"idx_messages_money", "user_id, session_id",
                                       "(type = '" + code(RedPacket) + "' OR type = '" + code(Transfer) +
                                           "' OR type = 'red_packet' OR type = 'transfer' OR message_type IN (" +
                                           code(RedPacket) + ", " + code(Transfer) + "))"};
const MessageIndex MessageIndex::inviteCards{
    "idx_messages_invite_cards", "user_id",
    "(type = '" + code(GroupInviteCard) + "' OR type = '" + code(FriendRequestRejected) + "' OR type = '" +
        code(GroupInvitation) + "' OR type = 'group_invite_card' OR message_type = " + code(GroupInviteCard) + ")"};
const MessageIndex MessageIndex::obsoleteTransferTips{
    "idx_messages_transfer_tips", "user_id, session_id",
    "type = '" + code(TextTip) +
        "' AND status <> 3 AND (instr(content, '确认收款') > 0 OR instr(content, '已收款') > 0)"};

std::string MessageIndex::select(const std::string& where) const
{
    return "SELECT * FROM messages INDEXED BY " + name + " WHERE " + (condition.empty() ? "" : condition + " AND ") +
           where;
}

std::string messageIndexSql()
{
    using I = MessageIndex;
    std::string sql;
    for (const I* index : {&I::byTime, &I::bySeqNo, &I::unread, &I::byReceiver, &I::bySender, &I::money,
                           &I::inviteCards, &I::obsoleteTransferTips})
        sql += "CREATE INDEX " + index->name + " ON messages (" + index->columns + ")" +
               (index->condition.empty() ? "" : " WHERE " + index->condition) + ";";
    return sql;
}

} // namespace ondrel
