/*
 * Brings the service's reply into the form a peer connection takes. readReply reduces the accepted
 * shapes to an object, normalise makes a clean list of servers of it, and configuration wraps that
 * list. What is logged on the way goes through forLog, which masks the credentials in a copy.
 */
#include "services/calls/ice_servers.h"

#include "core/common/log.h"

namespace ondrel::IceServers {

namespace {

// Walks arrays and objects recursively and changes copies only, so the servers handed to the
// connection keep their real credentials. The key is tested before its value is entered, so a
// credential that is itself an object is replaced whole.
QJsonValue masked(const QJsonValue& value)
{
    if (value.isArray()) {
        QJsonArray copy;
        for (const QJsonValue& item : value.toArray())
            copy.append(masked(item));
        return copy;
    }
    if (!value.isObject())
        return value;
    QJsonObject copy = value.toObject();
    for (auto it = copy.begin(); it != copy.end(); ++it)
        it.value() = it.key() == u"credential" ? QJsonValue("******") : masked(it.value());
    return copy;
}

std::optional<QJsonObject> normaliseEntry(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    QJsonObject entry;
    const QJsonObject given = value.toObject();
    for (auto it = given.begin(); it != given.end(); ++it)
        if (!it.value().isNull() && !it.value().isUndefined())
            entry.insert(it.key(), it.value());
    // A single text "stun:a" becomes ["stun:a"], and items of a list are turned into texts. An
    // entry without "urls" stays without it.
    if (const QJsonValue urls = entry.value("urls"); urls.isString()) {
        entry.insert("urls", QJsonArray{urls});
    } else if (urls.isArray()) {
        QJsonArray texts;
        for (const QJsonValue& url : urls.toArray())
            texts.append(Json(url).text());
        entry.insert("urls", texts);
    }
    return entry;
}

} // namespace

std::optional<Json> readReply(const Json& reply)
{
    if (reply.isArray())
        return Json(QJsonObject{{"iceServers", reply.value()}});
    if (!reply.isObject())
        return std::nullopt;
    // Tested before the envelope, so an object that has "iceServers" is taken whatever "code" it
    // may also hold.
    if (reply.contains("iceServers"))
        return reply;
    if (!reply.contains("data"))
        return std::nullopt;
    // A missing code reads as -1 and is refused. Code 200 with a list as "data" ends as
    // {"iceServers": list}, the same form as a bare list.
    const qint64 code = reply["code"].integer(-1);
    if (code != 200 && code != 0)
        return std::nullopt;
    const Json data = reply["data"];
    if (data.isObject())
        return data;
    if (data.isArray())
        return Json(QJsonObject{{"iceServers", data.value()}});
    return std::nullopt;
}

QJsonArray normalise(const std::optional<Json>& reply)
{
    if (!reply || !(*reply)["iceServers"].isArray())
        return {};
    QJsonArray servers;
    for (const QJsonValue& value : (*reply)["iceServers"].array()) {
        // Gives up on the whole list at the first entry that is no object: two good entries and
        // one text give an empty list, not two servers.
        const auto entry = normaliseEntry(value);
        if (!entry)
            return {};
        servers.append(*entry);
    }
    return servers;
}

QString forLog(const Json& value)
{
    return Json(masked(value.value())).encode();
}

Json configuration(const QJsonArray& servers)
{
    // The servers may carry credentials, so the log gets the masked form and the returned object
    // the real one.
    debugLog("[WebRTC] ICE servers: %1", forLog(Json(servers)));
    return QJsonObject{{"iceServers", servers}, {"sdpSemantics", "unified-plan"}};
}

} // namespace ondrel::IceServers
