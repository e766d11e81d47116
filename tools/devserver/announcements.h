#pragma once

#include "devserver/server.h"

namespace ondrel::devserver {

/// The service's announcements to everybody, newest first, as "/systemNotice/page" gives them.
struct Announcements {
    static constexpr char keptAs[] = "announcements";

    /// "title", "content" and "createTime" as the server writes them; the time is a text.
    void publish(const QString& title, const QString& content, const QString& createTime);
    QJsonObject save() const { return {{"all", all}}; }
    void load(const Json& saved) { all = saved["all"].array(); }

    QJsonArray all;
};

} // namespace ondrel::devserver
