/*
 * Stands between the store's watchers and the screens and keeps a busy store from redrawing them
 * constantly. A store value enters a UiThrottledStream, waits there for quiet, and leaves if its
 * fingerprint differs from the last one sent. Process-wide states steer this flow: the list's
 * limit and keyword choose the query, the synchronising flag holds the list back, and
 * showOwnChangeAtOnce lets a chat's change skip the wait. The running upload fractions are kept
 * here as well, outside the store.
 */
#include "services/message/message_providers.h"

#include "core/common/clock.h"
#include "core/common/process_wide.h"
#include "core/database/app_database.h"
#include "core/database/message_store.h"
#include "core/database/session_store.h"
#include "services/message/message_order.h"
#include "services/message/session_memory_manager.h"

#include <QElapsedTimer>

namespace ondrel {

namespace {

/// These change when something that is shown has changed.
size_t messagesUiFingerprint(const QList<MessageEntity>& messages)
{
    // A field missing from this hash can change without the screen hearing of it, so whatever a
    // bubble newly shows must be added here. The hash is chained through the list, so the order of
    // the messages counts too.
    size_t hash = 0;
    for (const MessageEntity& m : messages)
        hash = qHashMulti(hash, m.id, m.messageId, m.status, m.seqNo.value_or(0), int(m.isRead), m.type, m.content,
                          m.extraJson.value_or(QString()));
    return hash;
}

size_t sessionsUiFingerprint(const QList<SessionWithDetail>& sessions)
{
    const auto text = [](const std::optional<QString>& value) { return value.value_or(QString()); };
    size_t hash = 0;
    for (const auto& [s, friendRow] : sessions) {
        hash = qHashMulti(hash, s.sessionId, text(s.lastMessageId), s.lastMessageTime, s.unreadCount,
                          text(s.lastMessageContent), text(s.lastMessage), int(s.isTop), int(s.isDnd), s.name,
                          text(s.title), text(s.headImage), s.avatar, text(s.avatarAccessory), int(s.online),
                          int(s.isBusy), s.isBfType, s.memberLevel);
        // The friend row is hashed as well, so a new remark name or picture refreshes the list
        // although the session row is the same.
        if (const auto& f = friendRow)
            hash = qHashMulti(hash, text(f->remarkNickName), f->showNickName, f->nickname, f->headImage, f->isBfType,
                              f->vipStatus, int(f->online), int(f->isBusy));
    }
    return hash;
}

constexpr int sessionPageSize = 50;

/// (session id) of `showOwnChangeAtOnce`.
Stream<QString>& ownChanges()
{
    static ProcessWide<Stream<QString>> stream;
    return stream.get();
}

/// Passes the first value on at once, and then the last one of each burst if its fingerprint is new.
template <class T>
class UiThrottledStream : public QObject {
public:
    struct Rule {
        size_t (*fingerprint)(const T&);
        std::chrono::milliseconds interval;
        bool pauseDuringSync;
        /// The chat whose own changes let what is waiting, or else the next value, through at once.
        QString hurriedBy = {};
    };

    /// The watcher to give to the store. The throttle ends with `context`.
    static store::Watcher<T> around(const QObject* context, store::Watcher<T> output, Rule rule)
    {
        // The context owns the throttle as its QObject parent, and the returned watcher holds a
        // bare pointer to it. That watcher must therefore not be called once the context is gone.
        auto* stream = new UiThrottledStream(std::move(output), rule);
        stream->setParent(const_cast<QObject*>(context));
        return [stream](const T& value) { stream->receive(value); };
    }

private:
    static constexpr auto longestWait = 1s;

    UiThrottledStream(store::Watcher<T> output, Rule rule) : m_output(std::move(output)), m_rule(rule)
    {
        // A value held back during a synchronisation has no timer left to release it, so the
        // change of the flag must do it.
        if (rule.pauseDuringSync)
            synchronisingProvider().listen(this, [this] { pass(); });
        if (!rule.hurriedBy.isEmpty())
            ownChanges().listen(this, [this](const QString& sessionId) {
                if (sessionId != m_rule.hurriedBy)
                    return;
                // What waits may still be from before the change, so the next value is let through too.
                pass();
                // Stays set until the next value arrives and lets just that one through, after
                // which the normal wait applies again.
                m_hurried = true;
            });
    }

    void receive(const T& value)
    {
        // The clock starts with the first value of a burst and not with later ones, which merely
        // replace what is pending. It thus measures how long the screen has been behind.
        if (!std::exchange(m_pending, value))
            m_waiting.start();
        if (std::exchange(m_hurried, false))
            return pass();
        // A chat that is never quiet must still be seen to move.
        if (m_lastFingerprint && !m_waiting.hasExpired(scaled(longestWait).count()))
            m_quiet.once(scaled(m_rule.interval));
        else
            pass();
    }

    // Sends what is pending, or keeps it when it may not go yet. It is reached from the timer,
    // from a new value, from the end of a synchronisation and from the user's own change, so it
    // must cope with nothing pending.
    void pass()
    {
        m_quiet.stop();
        // Returning here leaves the pending value in place. During a synchronisation newer values
        // overwrite it, and the last one goes out at the end.
        if (!m_pending || detail::lifeOf(parent())->ended || (m_rule.pauseDuringSync && synchronisingProvider().get()))
            return;
        // Taken out before the output runs, so a value that arrives meanwhile starts a new burst
        // instead of being lost.
        const T value = *std::exchange(m_pending, std::nullopt);
        const size_t fingerprint = m_rule.fingerprint(value);
        // The empty fingerprint of a new stream differs from any number, so the first value is
        // sent even when it is an empty list with hash 0.
        if (std::exchange(m_lastFingerprint, fingerprint) != fingerprint)
            m_output(value);
    }

    store::Watcher<T> m_output;
    Rule m_rule;
    std::optional<T> m_pending;
    // Bounds the delay. With a value every 50 ms and an interval of 120 ms the quiet never comes,
    // but the first value to arrive after a second of waiting is passed on.
    QElapsedTimer m_waiting;
    std::optional<size_t> m_lastFingerprint;
    bool m_hurried = false;
    Timer m_quiet{[this] { pass(); }};
};

struct ListWindow : AccountBound {
    // A keyword or a grown window of the previous account must not shape the next one's list.
    void resetForAccount() override
    {
        keyword.set({});
        limit.set(sessionPageSize);
    }

    State<int> limit{sessionPageSize};
    State<QString> keyword;
};

ListWindow& listWindow()
{
    static ProcessWide<ListWindow> window;
    return window.get();
}

using Sessions = QList<SessionWithDetail>;

class SessionList : public StoreProvider<Sessions> {
public:
    SessionList() : StoreProvider(query)
    {
        const auto follow = [this] {
            // Asks the store again only when the effective limit differs. Going from no keyword to
            // "a" changes 50 to 0 and reloads; going on to "ab" leaves it at 0, and the list
            // already holds what is to be filtered.
            if (std::exchange(m_limit, limit()) != limit())
                invalidate();
        };
        sessionLimitProvider().listen(this, follow);
        sessionSearchKeywordProvider().listen(this, follow);
    }

private:
    // 0 means no limit, so that a search covers conversations beyond the loaded window.
    static int limit() { return sessionSearchKeywordProvider()->isEmpty() ? sessionLimitProvider().get() : 0; }

    static void query(const QObject* context, const QString& owner, store::Watcher<Sessions> watcher,
                      store::OnWatchError onError)
    {
        const auto throttled =
            UiThrottledStream<Sessions>::around(context, std::move(watcher), {sessionsUiFingerprint, 150ms, true});
        // The limit is read at each run of the query, which is why invalidating the provider is
        // enough to apply a new one.
        store::watchSessionsWithDetail(context, owner, limit(), throttled, std::move(onError));
        SessionMemoryManager::instance().prewarm(owner);
    }

    int m_limit = limit();
};

// Unwraps the stream's asynchronous value into a plain number, so readers need not deal with
// loading or error states.
struct TotalUnread : QObject {
    TotalUnread()
    {
        stream.watch(this, [this](const AsyncValue<int>& total) { count.set(total.get()); });
    }

    StoreProvider<int> stream{[](const QObject* context, const QString& owner, auto watcher, auto) {
        store::watchTotalUnreadCount(context, owner, watcher);
    }};
    State<int> count;
};

} // namespace

StoreProvider<Sessions>& sessionsWithDetailStreamProvider()
{
    static ProcessWide<SessionList> provider;
    return provider.get();
}

Task<> loadInitialSessions()
{
    const QString owner = currentUserId();
    if (owner.isEmpty())
        co_return;
    const Sessions stored = co_await orElse(db().read(store::getSessionsWithDetail, owner));
    auto& provider = sessionsWithDetailStreamProvider();
    // Checked after the read, because the account may have changed or the live stream may have
    // delivered meanwhile. An older snapshot must not replace newer data, and an empty one is not
    // presented as a loaded list.
    if (owner == currentUserId() && !provider->value && !stored.isEmpty())
        provider.set({stored});
}

State<int>& sessionLimitProvider()
{
    return listWindow().limit;
}

State<QString>& sessionSearchKeywordProvider()
{
    return listWindow().keyword;
}

StoreProvider<QList<SessionEntity>>& sessionsStreamProvider()
{
    static ProcessWide<StoreProvider<QList<SessionEntity>>> provider;
    return provider.get(store::watchAllSessions);
}

const State<int>& totalUnreadCountProvider()
{
    static ProcessWide<TotalUnread> provider;
    return provider.get().count;
}

State<bool>& synchronisingProvider()
{
    static ProcessWide<State<bool>> provider;
    return provider.get();
}

MessagesStreamProvider::MessagesStreamProvider(const QString& sessionId, QObject* parent)
    : StoreProvider(
          [sessionId](const QObject* context, const QString& owner, auto watcher, auto onError) {
              using Messages = QList<MessageEntity>;
              // Sorting sits behind the throttle, so pages that are held back or unchanged cost no
              // sort. The fingerprint is therefore taken from the page in the store's order.
              const auto sorted = [watcher](const Messages& page) { watcher(MessageOrder::sortedNewestFirst(page)); };
              const auto throttled = UiThrottledStream<Messages>::around(
                  context, sorted, {messagesUiFingerprint, 120ms, false, sessionId});
              store::watchMessagePage(context, owner, sessionId, SessionRuntimeCache::messageLimit(sessionId),
                                      throttled, onError);
          },
          parent),
      m_sessionId(sessionId)
{}

void showOwnChangeAtOnce(const QString& sessionId)
{
    // Each throttle compares the id with its own chat, so other open chats keep waiting for their
    // quiet.
    ownChanges().publish(sessionId);
}

int MessagesStreamProvider::messageLimit() const
{
    return SessionRuntimeCache::messageLimit(m_sessionId);
}

void MessagesStreamProvider::setMessageLimit(int limit)
{
    if (limit == messageLimit())
        return;
    // Must come before the invalidation, since the new query reads its limit from this cache.
    SessionRuntimeCache::setMessageLimit(m_sessionId, limit);
    invalidate();
}

std::optional<double> UploadProgressNotifier::progressOf(const QString& messageId) const
{
    // None means that no upload is known, which differs from an upload that stands at 0.
    return m_progress.contains(messageId) ? std::optional(m_progress[messageId]) : std::nullopt;
}

void UploadProgressNotifier::setProgress(const QString& messageId, double fraction)
{
    m_progress.insert(messageId, fraction);
    changed.publish(messageId);
}

void UploadProgressNotifier::removeProgress(const QString& messageId)
{
    // Removing an id that is not there notifies nobody, so it may be called twice.
    if (m_progress.remove(messageId))
        changed.publish(messageId);
}

UploadProgressNotifier& uploadProgressProvider()
{
    static ProcessWide<UploadProgressNotifier> provider;
    return provider.get();
}

} // namespace ondrel
