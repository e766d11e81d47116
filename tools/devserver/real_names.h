#pragma once

#include "devserver/server.h"

namespace ondrel::devserver {

/// Each user's last real-name submission. The service reviews it outside the client: `review` stands for that.
struct RealNames {
    static constexpr char keptAs[] = "realNames";

    explicit RealNames(Server& server) : m_server(server) {}

    /// Under review from now on.
    void submit(UserId user, QJsonObject record);
    /// Passed, or rejected for `failReason`.
    void review(UserId user, bool passed, const QString& failReason = {});
    /// None before the first submission.
    std::optional<QJsonObject> of(UserId user) const;

    QJsonObject save() const;
    void load(const Json& saved);

private:
    void setStatus(UserId user, int status);

    Server& m_server;
    std::map<UserId, QJsonObject> m_records;
};

} // namespace ondrel::devserver
