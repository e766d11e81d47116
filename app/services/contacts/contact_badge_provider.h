#pragma once

#include "core/common/json.h"
#include "services/account/account_bound.h"

namespace ondrel {

struct ContactBadgeState {
    int total() const { return friendRequestsCount + groupApplicationsCount; }
    bool operator==(const ContactBadgeState&) const = default;

    int friendRequestsCount = 0;
    int groupApplicationsCount = 0;
};

/// Who an event is from and for, as the service names them in its several shapes.
struct EventParties {
    static EventParties of(const Json& payload, const Json& data = {});

    QString sender;
    QString receiver;
};

/// The requests that have arrived since the user last looked. They start at 0 with each account.
class ContactBadgeNotifier : public AccountBound, public State<ContactBadgeState> {
public:
    static ContactBadgeNotifier& instance();

    void incrementFriendRequests() { add(&ContactBadgeState::friendRequestsCount, 1); }
    void decrementFriendRequests() { add(&ContactBadgeState::friendRequestsCount, -1); }
    void clearFriendRequests() { set({0, get().groupApplicationsCount}); }
    void incrementGroupApplications() { add(&ContactBadgeState::groupApplicationsCount, 1); }
    void decrementGroupApplications() { add(&ContactBadgeState::groupApplicationsCount, -1); }
    void clearGroupApplications() { set({get().friendRequestsCount, 0}); }

    /// For each event once, whether it was pushed or found by a synchronisation.
    void countEvent(qint64 type, const EventParties& parties);

private:
    void resetForAccount() override { set({}); }
    void add(int ContactBadgeState::* counter, int amount);
};

inline ContactBadgeNotifier& contactBadgeProvider()
{
    return ContactBadgeNotifier::instance();
}

} // namespace ondrel
