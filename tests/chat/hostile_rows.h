#pragma once

#include "core/common/json.h"
#include "core/database/entities.h"

namespace ondrel::test {

/// A row of every type with content made to be slow or unsafe to draw: markup, a long run of emoji codes, absurd
/// sizes, and a local picture named under every key that could open it. `secret` is that picture's path.
inline QList<MessageEntity> hostileRows(const QString& secret, int emojiRuns)
{
    const QStringList contents{
        "<img src='" + secret + "'><b>粗</b>", QString("长#憨笑;").repeated(emojiRuns),
        R"({"url":7,"w":1e308,"h":-1,"name":[],"list":[null,3,{"type":{}}],"duration":1e99})",
        Json(QJsonObject{{"url", secret}, {"localPath", secret}, {"videoUrl", secret}, {"imageUrl", secret}}).encode()};
    QList<MessageEntity> rows;
    for (const QString& content : contents)
        for (const int type : {0, 1, 2, 3, 4, 5, 7, 8, 21, 22, 23, 24, 25, 27, 40})
            rows.append({.id = type + 1,
                         .sendId = "7",
                         .type = QString::number(type),
                         .content = content,
                         .extraJson = Json(QJsonObject{{"chatBubble", secret}, {"virtualSeqNo", 1}}).encode()});
    return rows;
}

} // namespace ondrel::test
