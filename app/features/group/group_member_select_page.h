#pragma once

#include "core/common/json.h"
#include "core/database/entities.h"
#include "features/group/member_rules.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class Button;
class CandidateList;
class SearchBarWidget;
class StatusView;
class Text;

/// What the opener of the picker already holds: the group object and the members.
struct MemberPickerInput {
    Json group;
    QList<GroupMemberEntity> members;
};

/// Ticks members (or, to invite, friends) up to the mode's limit and acts on them. It closes with true after a
/// successful action, on which its opener reloads.
class GroupMemberSelectPage : public AppScaffold {
public:
    GroupMemberSelectPage(GroupSelectType type, const QString& groupId, std::optional<MemberPickerInput> input);

private:
    void setMode(GroupSelectType type);
    Task<> loadCandidates();
    Task<QList<GroupMemberEntity>> sourceMembers();
    void present();
    void presentCount();
    void toggle(const Candidate& row);
    Task<> confirm();
    Task<> act(QStringList ids);

    SelectMode m_mode;
    const QString m_groupId;
    const std::optional<MemberPickerInput> m_input;
    QList<Candidate> m_candidates;
    QSet<QString> m_ticked;
    QString m_query;
    bool m_loading = true;
    bool m_submitting = false;
    TaskScope m_load;

    CustomAppBar* m_bar;
    QWidget* m_unmute;
    Text* m_limitLine;
    Text* m_pickLine;
    Text* m_count;
    SearchBarWidget* m_search;
    CandidateList* m_list;
    StatusView* m_status;
    Button* m_confirm;
};

} // namespace ondrel
