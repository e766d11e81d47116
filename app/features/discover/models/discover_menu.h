#pragma once

#include <QList>
#include <QString>

namespace ondrel {

/// One entry of the discover menu.
struct DiscoverEntry {
    QString title;
    /// The name of its picture under "assets/images/discover/".
    QString iconKey;
    QString route;
    /// On the desktop it opens in the pane beside the menu; otherwise over the window.
    bool desktopSupported = true;

    bool operator==(const DiscoverEntry&) const = default;
};

/// The entries in their order. Review mode (`isLaunch` 1) leaves out the meeting and the invitation, and the desktop
/// the scanner.
QList<DiscoverEntry> discoverEntries(bool desktop, int isLaunch);

/// What a tap on an entry does.
struct DiscoverStep {
    enum class Kind { Toast, Select, Push };
    Kind kind;
    /// The toast's text, or the route.
    QString target;
    /// The feed's entry hides both of its badges.
    bool marksVisited = false;
};

DiscoverStep discoverStepOf(const DiscoverEntry& entry, bool desktop);

} // namespace ondrel
