/*
 * Runs the single call from showing to closing, around one `Card` and guarded pointers to the call
 * view, the overlay and the route page. `show` builds the overlay and marks the call busy; later
 * calls change the card first and then have the overlay read it again through `refresh`. Updating,
 * minimising, maximising and hanging up do nothing unless a view is held, so a call must be shown
 * before them. Hanging up, losing the window and losing the view all end in `close`, which undoes
 * what `show` set up.
 */
#include "shared/widgets/calls/call_pip_manager.h"

#include "core/common/log.h"
#include "core/common/process_wide.h"
#include "core/media/webrtc.h"
#include "services/api/webrtc_api_service.h"
#include "shared/kit/layout.h"
#include "shared/navigation/responsive_util.h"
#include "shared/providers/shell_providers.h"
#include "shared/widgets/calls/call_busy.h"
#include "shared/widgets/calls/call_overlay_wrapper.h"
#include "shared/widgets/calls/floating_card.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

constexpr int rightGap = 16;
constexpr int belowTop = 80;

} // namespace

CallPipManager& CallPipManager::instance()
{
    static ProcessWide<CallPipManager> one;
    return one.get();
}

QString CallPipManager::durationText(int seconds)
{
    // Pads but does not cut, so long calls keep their minutes: 7 seconds read "00:07" and 7500
    // read "125:00".
    const auto twoDigits = [](int value) { return QString::number(value).rightJustified(2, '0'); };
    return twoDigits(seconds / 60) + ':' + twoDigits(seconds % 60);
}

CallOverlayWrapper* CallPipManager::overlay() const
{
    // The cast holds because only `show` fills the entry, with a `CallOverlayWrapper`.
    return static_cast<CallOverlayWrapper*>(m_overlayEntry.data());
}

void CallPipManager::startCard(const QString& mode, bool isGroup, const QString& targetId)
{
    // In a window 1280 wide a video card starts at x = 1280 - 120 - 16 = 1144 and a voice card at
    // 1094. Without a window x turns negative, but then `show` puts nothing up.
    const Navigator* root = ToastUtil::navigatorKey();
    const int width = root ? root->width() : 0;
    const bool video = mode == u"video" || isGroup;
    // A new card: nothing of the call before stays on it.
    m_card = {.mode = mode,
              .isGroup = isGroup,
              .targetId = targetId,
              .targetName = isGroup ? "群通话" : QString(),
              .x = double(width - (video ? FloatingCard::videoSize : FloatingCard::voiceSize).width() - rightGap),
              .y = double(topInset + belowTop)};
}

void CallPipManager::showPrivateCall(QWidget* callView, const QString& mode, const QString& targetId,
                                     QWidget* routePage)
{
    // Must come before `startCard`, which would overwrite the card of the running call.
    if (isActive()) {
        discard(callView);
        return;
    }
    startCard(mode, false, targetId);
    show(callView, routePage);
}

void CallPipManager::showGroupCall(QWidget* callView, const QString& groupId, QWidget* routePage)
{
    if (isActive()) {
        discard(callView);
        return;
    }
    startCard("video", true, groupId);
    show(callView, routePage);
}

void CallPipManager::show(QWidget* callView, QWidget* routePage)
{
    Navigator* root = ToastUtil::navigatorKey();
    if (!root) {
        discard(callView);
        return;
    }
    m_view = callView;
    m_routePage = routePage;
    auto* shown = new CallOverlayWrapper(root, callView);
    m_overlayEntry = shown;
    // The window can end first, and the call with it; a view can also go by itself. Once the call has closed,
    // neither concerns the next one.
    shown->ending.listen(this, [this, shown] {
        // The overlay is already being destroyed here, so the entry is emptied first to keep
        // `close` from discarding it again.
        if (m_overlayEntry.data() == shown) {
            m_overlayEntry = nullptr;
            close();
        }
    });
    // By this signal `m_view` has already become null, so the overlay entry tells whether the call
    // is still this one. `shown` is only compared, never dereferenced.
    connect(callView, &QObject::destroyed, this, [this, shown] {
        if (m_overlayEntry.data() == shown)
            close();
    });
    refresh();
    CallBusy::hold(this, true);
    changed.publish();
}

void CallPipManager::updateState(const Update& update)
{
    if (!isActive())
        return;
    m_card.isConnected = update.isConnected.value_or(m_card.isConnected);
    m_card.callSeconds = update.callSeconds.value_or(m_card.callSeconds);
    m_card.isCameraOff = update.isCameraOff.value_or(m_card.isCameraOff);
    // A given null renderer clears the card's, while one that is not given leaves it as it is.
    if (update.remoteRenderer)
        m_card.remoteRenderer = *update.remoteRenderer;
    if (update.localRenderer)
        m_card.localRenderer = *update.localRenderer;
    if (update.targetName && !update.targetName->isEmpty())
        m_card.targetName = *update.targetName;
    if (update.targetAvatar && !update.targetAvatar->isEmpty())
        m_card.targetAvatar = *update.targetAvatar;
    refresh();
    changed.publish();
}

void CallPipManager::minimize()
{
    if (!isActive() || m_card.isMinimized)
        return;
    // Set before `refresh`, since the overlay takes its form from the card.
    m_card.isMinimized = true;
    refresh();
    changed.publish();
    removeRoutePage();
}

void CallPipManager::maximize()
{
    if (!isActive() || !m_card.isMinimized)
        return;
    m_card.isMinimized = false;
    refresh();
    changed.publish();
    // On the desktop a one-to-one call needs no page, as its view lies in a panel over the window.
    if (m_card.isGroup)
        pushRoutePage(Path("/chat_group_video").with("groupId", m_card.targetId));
    else if (!ResponsiveUtil::isDesktop())
        pushRoutePage(Path("/chat_private_video").with("mode", m_card.mode).with("targetId", m_card.targetId));
}

void CallPipManager::updatePosition(double x, double y)
{
    // Stored as given; the card clamps only where it is drawn. `changed` stays silent, so its
    // listeners are not told of a move.
    m_card.x = x;
    m_card.y = y;
    refresh();
}

Task<> CallPipManager::hangup()
{
    if (!isActive())
        co_return;
    // Other code runs during the wait, so the view and the card are copied first: `m_card` may
    // describe another call afterwards.
    const QPointer<QWidget> view = m_view;
    const Card card = m_card;
    if (card.isGroup)
        co_await succeeds(WebRtcApiService::groupQuit(card.targetId));
    else if (!card.targetId.isEmpty())
        co_await succeeds(WebRtcApiService::privateHandup(card.targetId));
    // Only the call that was hung up: it may have ended by itself meanwhile, and another begun.
    if (view && view == m_view)
        close();
}

Task<> CallPipManager::hangupWithin(std::chrono::milliseconds deadline)
{
    const QPointer<QWidget> view = m_view;
    try {
        // Running out of time arrives as an exception and is only logged. After a hang-up in time
        // the call is already closed, and the test below keeps `close` from running twice.
        co_await withTimeout(hangup(), deadline);
    } catch (const std::exception& error) {
        debugLog("[CallPipManager] the hang-up was not confirmed: %1", errorText(error));
    }
    if (view && view == m_view)
        close();
}

void CallPipManager::close()
{
    // The names and ids stay on the card until `startCard` replaces it; only what must not outlast
    // the call is reset. `changed` comes last, so its listeners find `isActive()` false.
    discard(m_overlayEntry);
    m_overlayEntry = nullptr;
    m_view = nullptr;
    removeRoutePage();
    m_card.isMinimized = false;
    m_card.remoteRenderer = nullptr;
    m_card.localRenderer = nullptr;
    CallBusy::hold(this, false);
    changed.publish();
}

void CallPipManager::pushRoutePage(const Path& route)
{
    // A push need not leave this route on top, so the top layer is taken as the call's page only
    // if its route matches. Otherwise a page of someone else would be closed with the call.
    routerProvider().push(route);
    // The page that stands in for the call while it is shown full size; it goes when the call is minimised or ends.
    if (const Navigator* root = routerProvider().navigator();
        root && !root->layers().isEmpty() && root->layers().last()->route == route.toString())
        m_routePage = root->layers().last();
}

void CallPipManager::removeRoutePage()
{
    // The pointer is emptied before the page is closed, so coming back here during the closing
    // finds nothing left to close.
    if (QWidget* page = std::exchange(m_routePage, nullptr))
        Navigator::close(page);
}

void CallPipManager::refresh()
{
    if (CallOverlayWrapper* wrapper = overlay())
        wrapper->refresh();
}

} // namespace ondrel
