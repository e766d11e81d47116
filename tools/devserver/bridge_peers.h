#pragma once

#include "devserver/http.h"

#include <map>

namespace ondrel::devserver {

/// The audio bridge's test pages (peer/audio_bridge.html), by the name each was given: their offers, the answers
/// that the test gives them, and what their channels received: `server.state<BridgePeers>()`.
struct BridgePeers {
    struct Page {
        /// As the page sent it: "offers" (each {"sdp", "type"}), "exchanges" (what each channel received), "error".
        Json latest;
        /// The answers, by the index of the offer; each {"sdp", "type"}, or null for none.
        QJsonObject answers;
        /// Told to the page: open one more exchange.
        bool again = false;
    };

    std::map<QString, Page> pages;

    Json latest(const QString& peer) const { return pages.contains(peer) ? pages.at(peer).latest : Json(); }
};

} // namespace ondrel::devserver
