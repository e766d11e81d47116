#pragma once

#include "devserver/http.h"

#include <map>

namespace ondrel::devserver {

/// What the browser peers of tests (the page of peer/) last said of their calls, by user:
/// `server.state<PeerReports>()`. The answer to a report carries the orders for its page.
struct PeerReports {
    struct Page {
        /// As the page sent it: "stage", "signals", "framesDecoded", "audioEnergy", "failure", "error", ...
        Json latest;
        int count = 0;
        /// Told to the page with its next report.
        bool hangUp = false;
    };

    std::map<UserId, Page> pages;

    /// An empty report before the first.
    Json latest(UserId user) const { return pages.contains(user) ? pages.at(user).latest : Json(); }
};

} // namespace ondrel::devserver
