/*
 * Builds the discover menu for a platform and launch flag, and turns a tapped entry into a toast,
 * a selection beside the menu or a pushed page.
 */
#include "features/discover/models/discover_menu.h"

namespace ondrel {

QList<DiscoverEntry> discoverEntries(bool desktop, int isLaunch)
{
    // Any value other than 0, not just 1, gives the shorter menu.
    const bool full = isLaunch == 0;
    QList<DiscoverEntry> entries{{"翎圈", "orbiel", "/orbiel", true}};
    if (full)
        entries += {{"Ondrel会议", "huiyi", "/ondrel_meeting", true}, {"邀请有礼", "yaoqing", "/ondrel_invite", true}};
    if (!desktop)
        entries += {"扫一扫", "saomiao", "/scan_qr", false};
    entries += {"安全学院", "anquan", "/security_academy", true};
    return entries;
}

DiscoverStep discoverStepOf(const DiscoverEntry& entry, bool desktop)
{
    // Without a route there is nothing to open.
    if (entry.route.isEmpty())
        return {DiscoverStep::Kind::Toast, "打开 " + entry.title};
    const bool marks = entry.route == u"/orbiel";
    if (desktop && entry.desktopSupported)
        return {DiscoverStep::Kind::Select, entry.route, marks};
    return {DiscoverStep::Kind::Push, entry.route, marks};
}

} // namespace ondrel
