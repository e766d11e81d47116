/*
 * Translates between the type names and numeric codes of messages through one table. Text is read
 * as a number first and looked up as a name only when it is none. Normalising always yields some
 * text, whereas parsing gives nothing for an unknown name.
 */
#include "core/common/message_type.h"

#include "core/common/json.h"

namespace ondrel {

namespace {

struct Kind {
    const char* name;
    int firstCode;
    int lastCode;
    /// The name also counts when it stands in the type text.
    bool named;
};

using enum MessageType;

// Searches take the first row that fits, so order matters where ranges or names overlap. Several
// rows share a name, but only one of them is marked as named, and that row decides which code the
// name parses to. The tip and call record names are unmarked: nameOf can return them, yet
// parseMessageType does not accept them.
constexpr Kind kinds[] = {
    {"text", int(Text), int(Text), true},
    {"image", int(Image), int(Image), true},
    {"file", int(File), int(File), true},
    {"audio", int(Voice), int(Voice), true},
    {"video", int(Video), int(Video), true},
    {"user_card", int(UserCard), int(UserCard), true},
    {"group_card", int(GroupCard), int(GroupCard), true},
    {"sticker", int(Sticker), int(Sticker), true},
    {"vip_card", int(VipCard), int(VipCard), true},
    {"number_card", int(NumberCard), int(NumberCard), true},
    {"recall", int(Recall), int(Recall), true},
    {"tip_time", int(TimeTip), int(TimeTip), false},
    {"tip_text", int(TextTip), int(TextTip), false},
    {"group_invite_card", int(GroupInviteCard), int(GroupInviteCard), true},
    {"forward_record", int(MergedRecord), int(MergedRecord), true},
    {"recharge_card", int(RechargeCard), int(RechargeCard), true},
    {"red_packet", int(RedPacket), int(RedPacket), true},
    {"transfer", int(Transfer), int(Transfer), true},
    {"act_rt_voice", int(VoiceCallRecord), int(VoiceCallRecord), false},
    {"act_rt_video", int(VideoCallRecord), int(VideoCallRecord), false},
    {"system", int(AccountBanned), int(AccountBanned), true},
    {"system", 53, int(AccountUnregistered), false},
    {"group_invite_card", int(FriendRequestRejected), int(FriendRequestRejected), false},
    {"group_invite_card", int(GroupInvitation), int(GroupInvitation), false},
    {"unknown", int(FriendRequest), int(GroupInvitationUpdated), false},
    {"system", int(FriendAdded), int(GroupAllMuted), false},
};

// Both ends of a row's range are included.
const Kind* kindOf(qint64 code)
{
    for (const Kind& kind : kinds)
        if (code >= kind.firstCode && code <= kind.lastCode)
            return &kind;
    return nullptr;
}

/// The kind that a text names, when it is no number.
const Kind* namedKind(const QString& type)
{
    const QString lower = type.toLower();
    // Aliases are folded after lowering the case, so "Voice" finds the "audio" row.
    const QString name = lower == u"voice" ? "audio" : lower == u"system_message" ? "system" : lower;
    for (const Kind& kind : kinds)
        if (kind.named && name == QLatin1String(kind.name))
            return &kind;
    return nullptr;
}

} // namespace

QString normalizeMessageType(const QString& type, qint64 code)
{
    const auto number = parseInteger(type);
    // A known name wins over the code. A numeric type also wins, and the code counts only when the
    // type is neither.
    if (const Kind* kind = number ? nullptr : namedKind(type))
        return kind->name;
    if (const Kind* kind = kindOf(number.value_or(code)))
        return kind->name;
    // An unmatched type comes back as it was, in its own case: "Foo" with an unlisted code stays
    // "Foo".
    return type.isEmpty() ? "unknown" : type;
}

std::optional<MessageType> parseMessageType(const QString& type)
{
    // The number is not checked against the table, so the result may match no enumerator; a switch
    // over it needs a default.
    if (const auto number = parseInteger(type))
        return MessageType(*number);
    const Kind* kind = namedKind(type);
    return kind ? std::optional(MessageType(kind->firstCode)) : std::nullopt;
}

QString nameOf(MessageType type)
{
    const Kind* kind = kindOf(qint64(type));
    // A type without a row gives its number as text, which parseMessageType reads back to the same
    // type.
    return kind ? QString(kind->name) : QString::number(int(type));
}

} // namespace ondrel
