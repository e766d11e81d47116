#pragma once

#include "core/common/json.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class CardSaver;

/// "群二维码": the group's card with the code that lets others find and join it, which members who may invite can
/// save as a picture and share as a group card.
class GroupQrPage : public AppScaffold {
public:
    GroupQrPage(const QString& groupId, bool isAllowInvite);

private:
    Task<> load();
    void showCard();
    /// The card as it is saved: as wide as the window, without buttons and with the hint in any case.
    QWidget* pictureOfCard() const;

    const QString m_groupId;
    const bool m_isAllowInvite;
    Json m_group;
    CardSaver* m_saver;
};

} // namespace ondrel
