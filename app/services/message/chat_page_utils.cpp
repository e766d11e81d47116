/*
 * Names message kinds, orders messages and derives the keys and hashes by which a list tells its
 * rows apart. Sorting reads each message's sequence number once into a `Ranked`, because an echo's
 * number has to be parsed out of its JSON, and then merges with the same comparison that
 * `compareMessagesDesc` uses.
 */
#include "services/message/chat_page_utils.h"

#include "core/common/clock.h"

#include <QDateTime>

#include <atomic>
#include <span>

namespace ondrel::ChatPageUtils {

namespace {

struct Kind {
    const char* name;
    int firstCode;
    int lastCode;
    /// The name also counts when it stands in the type text.
    bool named;
};

// Order matters, since the first row that fits wins: 72 and 77 have to stand before the range 70
// to 79, or they would come out as "unknown". A row with `named` false is reached by its code
// alone.
constexpr Kind kinds[] = {
    {"text", 0, 0, true},
    {"image", 1, 1, true},
    {"file", 2, 2, true},
    {"audio", 3, 3, true},
    {"video", 4, 4, true},
    {"user_card", 5, 5, true},
    {"group_card", 6, 6, true},
    {"sticker", 7, 7, true},
    {"vip_card", 8, 8, true},
    {"number_card", 9, 9, true},
    {"recall", 10, 10, true},
    {"tip_time", 20, 20, false},
    {"tip_text", 21, 21, false},
    {"group_invite_card", 22, 22, true},
    {"forward_record", 23, 23, true},
    {"recharge_card", 24, 24, true},
    {"red_packet", 25, 25, true},
    {"transfer", 27, 27, true},
    {"act_rt_voice", 40, 40, false},
    {"act_rt_video", 41, 41, false},
    {"system", 50, 50, true},
    {"system", 53, 55, false},
    {"group_invite_card", 72, 72, false},
    {"group_invite_card", 77, 77, false},
    {"unknown", 70, 79, false},
    {"system", 80, 95, false},
};

/// A message with its sequence number read once.
struct Ranked {
    const MessageEntity* message;
    std::optional<double> seq;
};

// Sequence numbers decide only when both messages have one; otherwise the time does, which can
// form a circle. Take A with number 5 at time 10, B without a number at time 20 and C with number
// 3 at time 30: A comes before C, C before B, and B before A.
int compare(const Ranked& first, const Ranked& second)
{
    const auto larger = [](const auto& a, const auto& b) { return a > b ? -1 : int(b > a); };
    const MessageEntity &a = *first.message, &b = *second.message;
    if (first.seq && second.seq && first.seq != second.seq)
        return larger(first.seq, second.seq);
    if (a.timestamp != b.timestamp)
        return larger(a.timestamp, b.timestamp);
    // Ids count as numbers only when both parse, so 100 is newer than 99 although it is the
    // smaller text.
    const auto numberA = parseInteger(a.messageId), numberB = parseInteger(b.messageId);
    if (numberA && numberB && numberA != numberB)
        return larger(numberA, numberB);
    return a.id != b.id ? larger(a.id, b.id) : larger(a.messageId, b.messageId);
}

/// Stable, and within bounds whatever the comparison answers.
void mergeSort(std::span<Ranked> items)
{
    if (items.size() < 2)
        return;
    const size_t middle = items.size() / 2;
    mergeSort(items.first(middle));
    mergeSort(items.subspan(middle));
    // The halves already join in order, so no copy is needed.
    if (compare(items[middle - 1], items[middle]) <= 0)
        return;
    // Only the front half is copied. The write position can't overtake `right`, and once the front
    // is used up the rest of the back half already stands in its place.
    const std::vector<Ranked> front(items.begin(), items.begin() + std::ptrdiff_t(middle));
    for (size_t left = 0, right = middle, out = 0; left < middle; ++out)
        items[out] = right < items.size() && compare(front[left], items[right]) > 0 ? items[right++] : front[left++];
}

} // namespace

QString normalizeMessageType(const QString& type, qint64 messageType)
{
    // A type text that is itself a number wins over `messageType`: "3" gives "audio" whatever the
    // code says. A text that names no row falls back to the code, so "tip_text" needs the code 21
    // to keep its name.
    const auto number = parseInteger(type);
    if (!number) {
        const QString lower = type.toLower();
        const QString name = lower == u"voice" ? "audio" : lower == u"system_message" ? "system" : lower;
        for (const Kind& kind : kinds)
            if (kind.named && name == QLatin1String(kind.name))
                return name;
    }
    const qint64 code = number.value_or(messageType);
    for (const Kind& kind : kinds)
        if (code >= kind.firstCode && code <= kind.lastCode)
            return kind.name;
    // Reached by a code in no row, such as 26.
    return type.isEmpty() ? "unknown" : type;
}

qint64 parseTimestamp(const Json& value)
{
    return value.time(nowMs());
}

std::optional<qint64> parseSeqNo(const Json& value)
{
    return value.integer() > 0 ? value.optInteger() : std::nullopt;
}

std::optional<double> effectiveSeqOrNull(const MessageEntity& message)
{
    // An absent number compares as less than 0, so it takes the same way as 0 or a negative one.
    if (message.seqNo > 0)
        return double(*message.seqNo);
    return message.extraJson ? Json::parse(*message.extraJson)["virtualSeqNo"].optNumber() : std::nullopt;
}

int compareMessagesDesc(const MessageEntity& a, const MessageEntity& b)
{
    return compare({&a, effectiveSeqOrNull(a)}, {&b, effectiveSeqOrNull(b)});
}

QList<MessageEntity> sortedNewestFirst(const QList<MessageEntity>& messages)
{
    std::vector<Ranked> ranked;
    ranked.reserve(messages.size());
    for (const MessageEntity& message : messages)
        ranked.push_back({&message, effectiveSeqOrNull(message)});
    mergeSort(ranked);

    QList<MessageEntity> sorted;
    sorted.reserve(messages.size());
    for (const Ranked& each : ranked)
        sorted.append(*each.message);
    return sorted;
}

QString stableListKey(const MessageEntity& message)
{
    if (const auto clientId = readClientMsgId(message.extraJson))
        return *clientId;
    // A row not yet stored has an id below 1 and goes by its message id; a stored one with id 12
    // gives "row_12". The client id comes first because it doesn't change when the server's id
    // replaces the echo's.
    return message.id < 1 ? message.messageId : "row_" + QString::number(message.id);
}

QString newClientMsgId()
{
    static std::atomic<qint64> last = 0;
    const auto now = std::chrono::system_clock::now().time_since_epoch() / 1us;
    // Takes the clock's microseconds, or one more than the last value if the clock stood still or
    // went back: after 1000, a clock at 1000 gives "c_1001".
    return "c_" + QString::number(last = std::max<qint64>(now, last + 1));
}

std::optional<QString> readClientMsgId(const std::optional<QString>& extraJson)
{
    // The cheap text search spares parsing the JSON of messages that can't hold the key.
    if (!extraJson || !extraJson->contains(u"clientMsgId"))
        return std::nullopt;
    return Json::parse(*extraJson).firstFilled("clientMsgId").optText();
}

std::optional<QString> extractServerMessageId(const Json& reply)
{
    const QString id = (reply["data"].isObject() ? reply["data"] : reply).first("messageId", "id").text();
    return id.isEmpty() ? std::nullopt : std::optional(id);
}

size_t messagesUiFingerprint(const QList<MessageEntity>& messages)
{
    size_t hash = 0;
    // Each hash seeds the next, so the order of the messages counts as well as their fields. A
    // field that the list starts to show has to be added here, or its changes go unnoticed.
    for (const MessageEntity& m : messages)
        hash = qHashMulti(hash, m.id, m.messageId, m.status, m.seqNo.value_or(0), int(m.isRead), m.type, m.content,
                          m.extraJson.value_or(QString()));
    return hash;
}

size_t sessionsUiFingerprint(const QList<SessionWithDetail>& sessions)
{
    const auto text = [](const std::optional<QString>& value) { return value.value_or(QString()); };
    size_t hash = 0;
    for (const auto& [s, friendRow] : sessions) {
        hash = qHashMulti(hash, s.sessionId, text(s.lastMessageId), s.lastMessageTime, s.unreadCount,
                          text(s.lastMessageContent), text(s.lastMessage), int(s.isTop), int(s.isDnd), s.name,
                          text(s.title), text(s.headImage), s.avatar, text(s.avatarAccessory), int(s.online),
                          int(s.isBusy), s.isBfType, s.memberLevel);
        if (const auto& f = friendRow)
            hash = qHashMulti(hash, text(f->remarkNickName), f->showNickName, f->nickname, f->headImage, f->isBfType,
                              f->vipStatus, int(f->online), int(f->isBusy));
    }
    return hash;
}

QString formatTime(qint64 timestamp)
{
    if (timestamp == 0)
        return {};
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(timestamp), now = QDateTime::currentDateTime();
    if (time.date() == now.date())
        return time.toString(u"HH:mm");
    // Yesterday is the date 24 hours before now, not a span of time: at 08:00, a message from
    // 23:00 the evening before already gets 昨天.
    return time.toString(time.date() == now.addSecs(-24 * 3600).date() ? u"昨天 HH:mm" : u"M/d HH:mm");
}

} // namespace ondrel::ChatPageUtils
