#pragma once

#include "features/group/group_settings.h"

#include <QWidget>

class QGridLayout;

namespace ondrel {

/// The member panel of a group's settings: the count, at most ten cells of members and actions, and the way to the
/// whole list. It draws from `settings` and asks for a reload only through `reload`.
class GroupMemberPreview : public QWidget {
public:
    GroupMemberPreview(GroupSettings& settings, std::function<void()> reload);

private:
    void rebuild();
    QWidget* memberCell(const GroupMemberEntity& member);
    QWidget* actionCell(const QString& label, const QString& icon, const char* mode);
    QWidget* placeholderCell();
    void openMembers();
    Task<> showMembers();
    Task<> openPicker(QString mode);
    Task<> tapMember(GroupMemberEntity member);
    Task<> showAvatar(GroupMemberEntity member);
    Task<> refreshAvatar(QString memberId);
    Task<> replaceMembers();

    GroupSettings& m_settings;
    std::function<void()> m_reload;
    class Text* m_count;
    QGridLayout* m_grid;
};

} // namespace ondrel
