/*
 * Boils a merged forward's reply down to one toast and the list of messages to put into
 * conversations. The constructor tallies the per-receiver results first, lets the server's own
 * counts override the tally, and looks for a plain message list only when the results gave none.
 */
#include "features/message/forward/merge_reply.h"

namespace ondrel {

namespace {

QString toastOf(qint64 success, qint64 failed, const QString& reason, qint64 receiverCount)
{
    // Zero successes with zero failures is reported as a failure too, by the next test.
    if (failed == 0 && success > 0)
        return receiverCount == 1 ? "合并转发成功" : QString("成功转发给 %1 个会话").arg(success);
    if (success == 0)
        return reason.isEmpty() ? "合并转发失败" : "转发失败: " + reason;
    const QString counts = QString("成功转发 %1 个，失败 %2 个").arg(success).arg(failed);
    return reason.isEmpty() ? counts : counts + " (" + reason + ')';
}

QList<Json> listedMessages(const Json& body)
{
    // The first array found wins, even an empty one.
    for (const Json& list : {body, body["messages"], body["records"], body["list"]})
        if (list.isArray())
            return list.items();
    return {};
}

} // namespace

MergeReply::MergeReply(const Json& reply, qint64 receiverCount)
{
    const Json data = reply["data"];
    const Json body = data.isObject() ? data : reply;
    const QList<Json> results = body["results"].items();
    // Without per-receiver results each receiver counts as served, unless `successCount` says
    // otherwise.
    qint64 served = results.isEmpty() ? receiverCount : 0, refused = 0;
    QString reason;
    for (const Json& result : results) {
        if (result["ok"].isTrue()) {
            ++served;
            if (result["message"].isObject())
                messages.append(result["message"]);
            else if (result["messageId"].isPresent())
                messages.append(result);
        } else if (result["ok"].isFalse()) {
            ++refused;
            // Only the first reason given is kept, since the toast has room for one.
            if (reason.isEmpty())
                reason = result["reason"].text().trimmed();
        }
    }
    toast = toastOf(body["successCount"].integer(served), body["failCount"].integer(refused), reason, receiverCount);

    if (messages.isEmpty())
        messages = listedMessages(data.orElse(reply));
    // A message that names no conversation cannot be placed, so it is dropped along with refused
    // ones.
    messages.removeIf([](const Json& message) {
        return message["ok"].isFalse() || message.first("sessionId", "targetSessionId").text().isEmpty();
    });
}

} // namespace ondrel
