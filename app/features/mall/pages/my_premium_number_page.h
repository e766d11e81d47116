#pragma once

#include "core/common/task.h"
#include "features/mall/pages/my_premium_number_rules.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class KindSelector;
class OwnedCardList;
class OwnerAvatar;
class StatusView;
class Text;
class UserLevelBadge;
class VipNameText;
struct OwnedCard;

/// "我的靓号": the user's own card, and the premium numbers that the user owns of one kind at a time. A group number
/// goes on a group that the user owns; the personal "使用" and the meeting numbers only confirm, since the service has
/// nothing to send them to.
class MyPremiumNumberPage : public AppScaffold {
public:
    MyPremiumNumberPage();

    /// The cards of the owned numbers of a kind, in the server's order.
    static QList<OwnedCard> cardsOf(const QJsonArray& owned, int beType);

private:
    QWidget* buildBody();
    void select(int kind);
    Task<> load();
    void showHeader();
    void showList();
    Task<> fetchFrame(QString userId);
    void use(const OwnedCard& card);
    Task<> usePersonal();
    Task<> useGroupNumber(Json record);
    Task<> useMeeting();

    int m_kind = 0;
    /// The kind whose answer the list holds.
    int m_shownKind = 0;
    QJsonArray m_numbers;
    bool m_loading = true;
    bool m_applying = false;
    bool m_frameAsked = false;
    TaskScope m_load;

    OwnerAvatar* m_avatar = nullptr;
    VipNameText* m_name = nullptr;
    Text* m_level = nullptr;
    UserLevelBadge* m_levelBadge = nullptr;
    Text* m_id = nullptr;
    KindSelector* m_kinds = nullptr;
    OwnedCardList* m_list = nullptr;
    StatusView* m_status = nullptr;
};

} // namespace ondrel
