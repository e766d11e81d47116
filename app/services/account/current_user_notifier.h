#pragma once

#include "core/common/task.h"
#include "services/account/account_providers.h"

#include <QSet>

#include <functional>

namespace ondrel {

/// Signs in and out, and keeps the providers of account_providers.h. Whenever an account leaves it publishes
/// `accountChanged`, on which the caches, selections and running work of that account end.
class CurrentUserNotifier : public QObject {
public:
    static CurrentUserNotifier& instance();
    CurrentUserNotifier();

    static QString activeUserId() { return currentUserId(); }

    /// Takes up the stored session, if there is one, without waiting for the network.
    Task<> restoreSession();

    /// Installs a login result; false when it lacks a token. When the own profile cannot be loaded it throws, and
    /// whoever was signed in before stays so.
    Task<bool> loginSuccess(Json result);
    /// The saved entry of the account keeps its name and picture, and loses its tokens.
    Task<> logout();

    /// Never fails.
    Task<> refreshSelfInfo();
    /// Starts the stored session anew, after a purchase or a switch of account. Never fails.
    Task<> reloadProfile();

    /// Takes up a saved account that is still signed in, without its password; throws, with nothing changed, when
    /// there is none such. `tokensSwitched` runs once its tokens are the stored ones, before its profile loads.
    Task<> switchAccount(QString userId, std::function<void()> tokensSwitched = {});

    /// Wipes every local trace of all accounts, and ends the process: with 0, or with 1 after `wipeIncomplete` when
    /// something stayed.
    Task<> clearAllDataAndExit();

    /// The user's id is known and the tokens are stored: on a sign-in, a restart and a reload.
    Stream<> sessionStarted;
    /// The server has ended the session; the text tells the user why.
    Stream<QString> sessionEnded;
    /// The wipe could not remove all; the text names what stayed.
    Stream<QString> wipeIncomplete;

    /// Signs out for a reason of the server's.
    void endSession(const QString& reason);

    /// Ends a running call and the meeting windows' meetings; sign-out and the account switch await it before the
    /// tokens change. The call overlay and the windows live above this layer, so the shell sets it.
    std::function<Task<>()> hangUpCall;

private:
    Task<> resumeStoredSession();
    Task<> installProfile(Json profile);
    void startSession();
    void leaveAccount();
    /// Awaits `hangUpCall`; a failure is only logged.
    Task<> endCall();

    /// Whatever is under way for the session that is being installed or refreshed.
    TaskScope m_session;
    QSet<QString> m_startedUsers;
};

} // namespace ondrel
