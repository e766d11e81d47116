#pragma once

#include "devserver/http.h"

#include <QJsonArray>

#include <map>

namespace ondrel::devserver {

/// What the meeting pages of tests (peer/meeting.html) last said, by the name each page was given, and what they are
/// to do next: `server.state<MeetingPeers>()`. The answer to a report carries the orders for its page.
struct MeetingPeers {
    struct Page {
        /// As the page sent it: "stage", "identity", "remotes", "data", "events", "disconnectReason", "failure", ...
        Json latest;
        int count = 0;
        /// Data packets to send, each {"text", "to": [identities]}, taken by the next report.
        QJsonArray send;
        bool leave = false;
    };

    std::map<QString, Page> pages;

    /// An empty report before the first.
    Json latest(const QString& peer) const { return pages.contains(peer) ? pages.at(peer).latest : Json(); }
};

} // namespace ondrel::devserver
