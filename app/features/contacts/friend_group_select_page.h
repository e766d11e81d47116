#pragma once

#include "core/database/entities.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class StatusView;
class Surface;
class TextField;

/// Chooses the friend group of one friend, and creates friend groups. It closes by itself once the friend has moved.
class FriendGroupSelectPage : public AppScaffold {
public:
    explicit FriendGroupSelectPage(const QString& friendId);

private:
    class Choices;

    void showChoices();
    Task<> selectGroup(qint64 groupId);
    Task<> createGroup();
    void setBusy(bool busy);

    QString m_friendId;
    std::optional<FriendEntity> m_friend;
    TextField* m_name;
    Choices* m_choices;
    Surface* m_choicesCard;
    StatusView* m_status;
};

} // namespace ondrel
