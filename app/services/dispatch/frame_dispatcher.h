#pragma once

#include "core/common/task.h"
#include "services/account/account_bound.h"
#include "services/dispatch/frame.h"

#include <deque>
#include <map>

namespace ondrel {

/// Brings what the server pushes into the store, strictly in order. While a synchronisation runs the frames wait.
/// One that is unknown or malformed is dropped, and the next is handled.
class FrameDispatcher : public AccountBound {
public:
    static FrameDispatcher& instance();
    FrameDispatcher();

    /// Nothing waits and nothing is being handled.
    bool isIdle() const { return m_buffer.empty() && !m_flushing.isRunning(); }

    /// (type, frame): for the calls. A signal is never stored; a call's record also comes as a hang-up.
    Stream<qint64, Frame> callSignals;
    /// Money has moved, so the balance may have.
    Stream<> walletChanged;
    /// By group id: somebody has joined or left, so a page that shows the members and their count asks again.
    Stream<QString> groupMembersChanged;

private:
    using Handler = Task<> (FrameDispatcher::*)(Frame);

    void resetForAccount() override
    {
        m_buffer.clear();
        m_missed.clear();
        m_recovery.cancel();
    }
    void receive(const Json& raw);
    void flushWsBuffer();
    Task<> drain();
    static bool isMessage(const Frame& frame);
    Task<> storeMessages(QList<Frame> frames);
    void noteMissed(const QList<Frame>& frames);
    Task<> recoverMissed(std::chrono::milliseconds firstWait);
    Task<> handleEvent(Frame frame);
    void announceCall(qint64 type, const Frame& frame);

    // The events, in event_handlers.cpp. None of them waits for the network, or the frames behind it would too.
    static Handler handlerFor(const Frame& frame);
    Task<> onRecall(Frame frame);
    Task<> onReadElsewhere(Frame frame);
    Task<> onReadReceipt(Frame frame);
    Task<> onMoney(Frame frame);
    Task<> onSignInEnded(Frame frame);
    Task<> onNeedsSync(Frame frame);
    Task<> onFriendRequestApproved(Frame frame);
    Task<> onFriendChanged(Frame frame);
    Task<> onFriendDeleted(Frame frame);
    Task<> onInvitation(Frame frame);
    Task<> onInvitationUpdated(Frame frame);
    Task<> onGroupJoined(Frame frame);
    Task<> onGroupLeft(Frame frame);
    Task<> onGroupAllMuted(Frame frame);
    Task<> onGroupMemberMuted(Frame frame);
    Task<> onGroupChanged(Frame frame);
    Task<> onGroupMembersChanged(Frame frame);
    Task<> refreshContacts(QString owner);
    Task<> refreshGroup(QString groupId, bool announcePinned);
    Task<> refreshMembers(QString owner, QString groupId);

    std::deque<Frame> m_buffer;
    Task<> m_flushing;
    /// By session id, the highest sequence number among the messages that the store refused.
    std::map<QString, qint64> m_missed;
    TaskScope m_recovery;
};

} // namespace ondrel
