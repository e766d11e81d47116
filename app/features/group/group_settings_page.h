#pragma once

#include "core/common/path.h"
#include "features/group/group_settings.h"
#include "shared/widgets/app_scaffold.h"

namespace ondrel {

class GroupJoinForm;
class StatusView;

/// The settings of one group for the account: its card, members, names, notice and every action; a join button for
/// one who is not a member. `groupId` may carry "group_".
class GroupSettingsPage : public AppScaffold {
public:
    explicit GroupSettingsPage(const QString& groupId);

private:
    /// What decides which rows stand; the page is laid out again when it changes.
    struct Shape {
        bool member = false;
        bool leads = false;
        bool owner = false;
        bool share = false;
        bool joinForm = false;
        bool desktop = false;
        bool operator==(const Shape&) const = default;
    };

    Shape shape() const;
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

    GroupSettings m_settings;
    Shape m_shape;
    bool m_shaped = false;
    bool m_joinFormOpen = false;
    bool m_joining = false;
    QWidget* m_holder;
    StatusView* m_status;
    GroupJoinForm* m_joinForm;
    QWidget* m_upgrade;
};

} // namespace ondrel
