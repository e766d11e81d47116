#pragma once

#include "core/common/task.h"
#include "features/meeting/models/meeting_membership.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class Icon;
class MeetingMembershipCard;
class MeetingPackageRow;
class StatusView;

/// "会议会员": the own membership on a card, the packages on sale, the agreement's tick and the purchase with the pay
/// password. One purchase at a time; once the server has taken one, its toast and the profile reload follow though the
/// page closes. The page stays open after a purchase and its card follows the reloaded profile.
class OndrelMeetingMemberPage : public AppScaffold {
public:
    OndrelMeetingMemberPage();

    /// The agreement's tick.
    bool isAgreed() const { return m_isAgreed; }
    /// From the six digits until the server's answer.
    bool isPurchasing() const { return m_isPurchasing; }

private:
    QWidget* header();
    QWidget* bottomBar();
    Task<> loadPackages();
    void showPackages();
    void select(int index);
    void setAgreed(bool agreed);
    void openCustomerService();
    Task<> purchase();

    bool m_isLoading = true;
    QList<meetingMembership::Package> m_packages;
    int m_selectedIndex = 0;
    bool m_isAgreed = false;
    bool m_isPurchasing = false;
    /// The keypad is open: a second tap opens no second one.
    bool m_isAskingPassword = false;

    StatusView* m_status;
    MeetingMembershipCard* m_card;
    QWidget* m_list;
    QList<MeetingPackageRow*> m_rows;
    Icon* m_tick;
    Button* m_buy;
    QWidget* m_bottomBar;
};

} // namespace ondrel
