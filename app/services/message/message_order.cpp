/*
 * Orders messages from newest to oldest and reads the ids that tie a message's forms together. The
 * order rests on a chain of comparisons in which a missing sequence number falls through to the
 * time. Since that chain can form a cycle, sorting uses the merge sort here, on records that hold
 * each sequence number already parsed.
 */
#include "services/message/message_order.h"

#include "core/common/clock.h"

#include <atomic>
#include <span>

namespace ondrel::MessageOrder {

namespace {

/// A message with its sequence number read once.
struct Ranked {
    const MessageEntity* message;
    std::optional<double> seq;
};

// The first rule that tells the two apart decides: sequence number, time, numeric message id, row
// id, message id as text. Mixing rules can make a circle. Take A (number 3, time 10), B (no
// number, time 20) and C (number 2, time 30): A is newer than C by number, C newer than B by time,
// and B newer than A by time.
int compare(const Ranked& first, const Ranked& second)
{
    // The larger value gives -1 and so comes first, which puts the newest at the front.
    const auto larger = [](const auto& a, const auto& b) { return a > b ? -1 : int(b > a); };
    const MessageEntity &a = *first.message, &b = *second.message;
    if (first.seq && second.seq && first.seq != second.seq)
        return larger(first.seq, second.seq);
    if (a.timestamp != b.timestamp)
        return larger(a.timestamp, b.timestamp);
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
    // The halves already follow each other, so a list that arrives in order is never copied.
    if (compare(items[middle - 1], items[middle]) <= 0)
        return;
    // Only the front half needs a copy: the write position cannot pass the next unread item of the
    // back half. On a tie the front item is taken, which keeps the sort stable.
    const std::vector<Ranked> front(items.begin(), items.begin() + std::ptrdiff_t(middle));
    for (size_t left = 0, right = middle, out = 0; left < middle; ++out)
        items[out] = right < items.size() && compare(front[left], items[right]) > 0 ? items[right++] : front[left++];
}

} // namespace

std::optional<qint64> parseSeqNo(const Json& value)
{
    return value.integer() > 0 ? value.optInteger() : std::nullopt;
}

std::optional<double> effectiveSeqOrNull(const MessageEntity& message)
{
    // An absent number compares as less than 0, so it falls through to the provisional one, as 0
    // does.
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
    // The records point into `messages`, which must stay unchanged until the copies are made
    // below.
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
    // The client's id comes first because the row id and message id may differ between the two
    // forms. Without it, row 42 gives "row_42", and a message with a row id below 1 goes by its
    // message id.
    if (const auto clientId = readClientMsgId(message.extraJson))
        return *clientId;
    return message.id < 1 ? message.messageId : "row_" + QString::number(message.id);
}

QString newClientMsgId()
{
    static std::atomic<qint64> last = 0;
    const auto now = std::chrono::system_clock::now().time_since_epoch() / 1us;
    return "c_" + QString::number(last = std::max<qint64>(now, last + 1));
}

std::optional<QString> readClientMsgId(const std::optional<QString>& extraJson)
{
    // The text search spares parsing the JSON when the key cannot be there.
    if (!extraJson || !extraJson->contains(u"clientMsgId"))
        return std::nullopt;
    return Json::parse(*extraJson).firstFilled("clientMsgId").optText();
}

std::optional<QString> extractServerMessageId(const Json& reply)
{
    // Accepts a reply wrapped in "data" as well as a bare one.
    const QString id = (reply["data"].isObject() ? reply["data"] : reply).first("messageId", "id").text();
    return id.isEmpty() ? std::nullopt : std::optional(id);
}

} // namespace ondrel::MessageOrder
