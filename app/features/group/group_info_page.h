#pragma once

#include "core/common/json.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class TextArea;
class Surface;

/// "群聊信息": a group seen from outside, with its notice and an application to join it; a member opens its chat.
class GroupInfoPage : public AppScaffold {
public:
    explicit GroupInfoPage(const QString& groupId);

private:
    Task<> load();
    Task<> apply();
    void showCard();
    void showAction();
    void openChat(bool replacing);

    const QString m_groupId;
    Json m_group;
    bool m_isMember = false;
    bool m_applied = false;
    bool m_submitting = false;

    TextArea* m_remark = nullptr;
    Surface* m_applyCard = nullptr;
    Button* m_button = nullptr;
};

} // namespace ondrel
