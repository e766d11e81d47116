/*
 * Counts the unread moments notices and derives from that one state the values the badges watch.
 * The count is loaded when another user signs in and grows by one with each matching frame from
 * the socket. Each of these replaces the whole state, so the visited marks return to false and a
 * badge that was dismissed shows again.
 */
#include "services/moments/orbiel_badge.h"

#include "core/common/log.h"
#include "core/common/message_type.h"
#include "core/common/process_wide.h"
#include "core/network/socket_command.h"
#include "core/network/web_socket_manager.h"
#include "services/account/account_providers.h"
#include "services/api/moments_api_service.h"

namespace ondrel {

namespace {

// Goes through the text, so 6 and "6" read alike; whatever is no integer gives 0.
qint64 integerOrZero(const Json& value)
{
    return parseInteger(value.text()).value_or(0);
}

/// The notice endpoint's own reading: no "code" is asked for.
bool sayUnread(const Json& answer)
{
    const Json data = answer["data"];
    return answer.isTrue() || data.isTrue() || data.text() == u"true" || data.text() == u"1";
}

} // namespace

OrbielBadgeNotifier& OrbielBadgeNotifier::instance()
{
    static ProcessWide<OrbielBadgeNotifier> one;
    return one.get();
}

OrbielBadgeNotifier::OrbielBadgeNotifier()
{
    // Registered before the user is watched, so changes made by that watcher reach the derived
    // values. With a count of 3, the tab visited and the page not, the tab badge is off and the
    // item badge on.
    listen(this, [this](const OrbielBadgeState& state) {
        m_showsTabBadge.set(state.count > 0 && !state.hasVisitedTab);
        m_unreadCount.set(state.count);
        m_showsItemBadge.set(state.count > 0 && !state.hasVisitedPage);
    });
    currentUserProvider().watch(this, [this](const std::optional<UserEntity>& user) {
        // The user record can change while its id stays the same, and that asks for nothing.
        // Signing out empties the stored id, so the same user loads the count again on return.
        const QString previous = std::exchange(m_userId, user ? user->userId : QString());
        if (!user)
            clear();
        else if (m_userId != previous)
            refresh();
    });
    WebSocketManager::instance().messageStream().listen(this, [this](const Json& frame) {
        if (!isMomentsNotice(frame))
            return;
        debugLog("[OrbielBadgeNotifier] received cmd=6, type=59 event, calling increment()");
        increment();
    });
}

bool OrbielBadgeNotifier::isMomentsNotice(const Json& frame)
{
    const Json data = frame["data"];
    if (integerOrZero(frame["cmd"]) != qint64(SocketCommand::Event) || !data.isObject())
        return false;
    // Each missing level falls back to the one around it, so flat and nested frames are both
    // understood. The event type of the data comes first, then the type of the payload, of the
    // data and of the content.
    const Json payload = data["payload"].isObject() ? data["payload"] : data;
    const Json content = payload["content"].isObject() ? payload["content"] : payload;
    const Json type = data["eventType"].orElse(payload["type"]).orElse(data["type"]).orElse(content["type"]);
    return integerOrZero(type) == qint64(MessageType::MomentsNotice);
}

Task<> OrbielBadgeNotifier::clearNotices()
{
    if (co_await succeeds(MomentsApiService::clearMomentsNotice()))
        noticesCleared.publish();
}

Task<> OrbielBadgeNotifier::refresh()
{
    if (!currentUserProvider().get()) {
        clear();
        co_return;
    }
    int count = co_await MomentsApiService::unreadNoticeCount();
    // A count of 0 is checked against a second endpoint that only says yes or no; a yes counts as
    // 1. With a count of 5 it is not asked.
    if (count == 0) {
        try {
            count = sayUnread(co_await MomentsApiService::askHasNoRead()) ? 1 : 0;
        } catch (const std::exception& error) {
            debugLog("[OrbielBadgeNotifier] refresh failed: %1", errorText(error));
            // Leaves the state as it was, so a failed request does not remove a badge.
            co_return;
        }
    }
    set(count < 1 ? OrbielBadgeState() : OrbielBadgeState{.count = count});
}

void OrbielBadgeNotifier::increment()
{
    // A count of 2 with the tab visited becomes 3 with the tab unvisited, which brings the tab
    // badge back.
    const int count = get().count;
    debugLog("[OrbielBadgeNotifier] incrementing badge count from %1 to %2", QString::number(count),
             QString::number(count + 1));
    set({.count = count + 1});
}

void OrbielBadgeNotifier::markDiscoverTabVisited()
{
    // Repeated visits change nothing, and the count stays: a visit hides the badge without marking
    // notices as read.
    if (!get().hasVisitedTab)
        update([](OrbielBadgeState& state) { state.hasVisitedTab = true; });
}

void OrbielBadgeNotifier::markOrbielPageVisited()
{
    if (!get().hasVisitedPage)
        update([](OrbielBadgeState& state) { state.hasVisitedPage = true; });
}

} // namespace ondrel
