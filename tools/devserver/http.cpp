/*
 * Builds the JSON envelopes that handlers answer with, refuses requests that lack a parameter, and
 * matches paths against patterns by whole segments.
 */
#include "devserver/http.h"

#include "core/network/endpoint_rules.h"

namespace ondrel::devserver {

Json Request::required(const char* key) const
{
    if (!param(key).isPresent())
        throw Refusal(QString("缺少参数 %1").arg(key));
    return param(key);
}

Response Response::ok(const QJsonValue& data)
{
    return json(QJsonObject{{"code", EnvelopeCode::success}, {"message", "成功"}, {"data", data}});
}

Response Response::refusal(int code, const QString& message)
{
    return json(QJsonObject{{"code", code}, {"message", message}});
}

bool covers(const QString& pattern, const QString& path)
{
    // A pattern with a final slash, such as "/user/", covers "/user/7" but not "/user".
    return pattern == anyPath || path == pattern || path.startsWith(pattern.endsWith('/') ? pattern : pattern + '/');
}

} // namespace ondrel::devserver
