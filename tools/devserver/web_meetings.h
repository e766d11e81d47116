#pragma once

#include "devserver/http.h"

#include <map>

namespace ondrel::devserver {

/// The web meeting pages of the devserver (peer/web_meeting.html), by the name each was given: what each reported
/// last, and the orders that the test has for it: `server.state<WebMeetings>()`.
struct WebMeetings {
    struct Page {
        /// As the page sent it: "ready", "userAgent", "origin", "calls" (each {"handler", "answer"}), "exchanges"
        /// (what each of its own audio channels received), "share" (the shared screen's tracks), "media",
        /// "floatingStyle" (the client's style for its card is in place), "channel" (how far a call straight over the
        /// web channel's transport got), "error".
        Json latest;
        int count = 0;
        /// Each carried out once, in order: {"do": "exchange" | "share" | "stopShare" | "media" | "call" | "channel" |
        /// "scheme" | "go" | "frame" (a hidden frame of "url"), ...}.
        QJsonArray orders;
    };

    std::map<QString, Page> pages;

    Json latest(const QString& name) const { return pages.contains(name) ? pages.at(name).latest : Json(); }
    void order(const QString& name, QJsonObject order) { pages[name].orders.append(std::move(order)); }
};

} // namespace ondrel::devserver
