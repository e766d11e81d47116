#pragma once

#include "core/common/owned.h"
#include "core/common/path.h"
#include "features/group/group_settings.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class GroupJoinForm;

/// The settings of one group for the account: its card, members, names, notice and every action; a join button for
/// one who is not a member. `groupId` may carry "group_".
class GroupSettingsPage : public AppScaffold {
public:
    explicit GroupSettingsPage(const QString& groupId);

private:
    /// Shows the rows that the roles, the rules and the layout call for. The rows are built once, so that the place
    /// in the list and what was opened from them outlive each change.
    void present();
    QWidget* buildContent();
    QWidget* buildCard();
    QWidget* buildBottom();
    QWidget* tile(const QString& title, Action onTap, std::function<QString()> trailing = {},
                  std::function<QString()> subtitle = {}, QWidget* trailingWidget = nullptr, bool chevron = true);
    QWidget* switchTile(const QString& title, bool top);
    /// Runs `refresh` now and after every change, for as long as `owner` lives.
    void follow(QWidget* owner, const Action& refresh);
    void reload();

    Task<> setSwitch(bool top, bool on);
    Task<> rename();
    Task<> editRemark();
    Task<> editNickname();
    void copyNumber(const QString& number);
    Task<> openThenReload(Path route, bool onlyOnTrue = false);
    Task<> clearHistory();
    Task<> leave();
    void startJoin();
    Task<> join(QString reason);
    Task<> upgrade();
    void share();

    EndsFirst<GroupSettings> m_settings;
    bool m_joinFormOpen = false;
    bool m_joining = false;
    GroupJoinForm* m_joinForm;
    QWidget* m_upgrade;
    QWidget* m_manage = nullptr;
    /// What only a member sees.
    QWidgetList m_memberParts;
    QWidget* m_share = nullptr;
    QWidget* m_send = nullptr;
    QWidget* m_dissolve = nullptr;
    QWidget* m_quit = nullptr;
    QWidget* m_join = nullptr;
};

} // namespace ondrel
