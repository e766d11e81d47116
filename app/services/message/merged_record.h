#pragma once

#include "core/common/json.h"

namespace ondrel {

/// One forwarded message of a merged record.
struct MergedItem {
    /// What is no object is a text of nobody.
    static MergedItem from(const Json& item);

    /// Empty when unknown.
    QString senderName;
    QString summary;
    QString content;
    /// The code of its message type.
    qint64 type = 0;
};

/// The content of a "forward_record" message.
struct MergedRecord {
    static MergedRecord from(const Json& content);

    /// What travels with the route "/chat_history_detail".
    QJsonObject routeExtra() const { return {{"title", title}, {"list", items}}; }

    QString title;
    QString count;
    QJsonArray preview;
    QJsonArray items;
};

/// One line for an item: "小林: [图片]".
QString formatForwardPreviewText(const Json& item);

} // namespace ondrel
