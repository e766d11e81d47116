#pragma once

#include "core/common/json.h"
#include "core/common/state.h"
#include "core/common/task.h"
#include "core/database/entities.h"

namespace ondrel {

/// The member panel of a group's settings: which members it shows and which action cells stand around them.
struct MemberPreview {
    bool invite = false;
    /// Remove before the members, mute and unmute after them.
    bool manage = false;
    QList<GroupMemberEntity> shown;
};

struct PreviewViewer {
    QString me;
    QString ownerId;
    bool leads = false;
    bool isNonMember = false;
    bool allowInvite = true;
    bool forbidViewMembers = false;
};

/// At most ten cells, two rows of five. `members` are in the member order.
MemberPreview previewOf(const QList<GroupMemberEntity>& members, const PreviewViewer& viewer);

enum class MemberTap { ownProfile, profile, avatarOnly };
MemberTap memberTapOf(const GroupMemberEntity& member, const PreviewViewer& viewer, bool forbidAddFriend);

/// One group as its settings page shows it to the account: at once from memory (or what the directory knows), then
/// from the store, then from the server. Each `load` starts over; the newest one counts.
class GroupSettings : public QObject {
public:
    /// `groupId` with or without "group_".
    explicit GroupSettings(const QString& groupId);

    const QString& groupId() const { return m_groupId; }
    QString sessionId() const;
    /// The page's group information; `infoIsServers` when the server sent it.
    const Json& info() const { return m_info; }
    bool infoIsServers() const { return m_infoIsServers; }
    const QList<GroupMemberEntity>& members() const { return m_members; }
    const QString& notice() const { return m_notice; }
    const QString& myNickname() const { return m_myNickname; }
    bool isLoading() const { return m_loading; }

    bool isOwner() const { return m_isOwner; }
    bool leads() const { return m_isOwner || m_isManager; }
    bool isNonMember() const { return m_isNonMember; }
    bool isTop() const { return m_isTop; }
    bool isDnd() const { return m_isDnd; }
    QString ownerId() const;

    bool allowInvite() const;
    bool allowShareCard() const;
    bool forbidViewMembers() const;
    bool forbidAddFriend() const;
    bool forbidModifyNick() const;
    /// Only a boolean true asks for approval.
    bool needsApproval() const { return m_info["isApply"].isTrue(); }

    /// The card's: the remark, else the name.
    QString shownName() const;
    /// The name alone.
    QString name() const;
    QString remark() const { return m_info["remarkGroupName"].text(); }
    QString avatar() const;
    int level() const { return int(m_info["groupLevel"].integer()); }
    bool isLiang() const;
    /// The premium number when it is filled, else the group id.
    QString number() const;
    /// "n/m人".
    QString countText() const;
    PreviewViewer viewer() const;

    Task<> load();
    /// What a switch shows while its change runs, and again after it failed.
    void showTop(bool on);
    void showDnd(bool on);
    void showName(const QString& name);
    void showRemark(const QString& remark);
    void showMyNickname(const QString& nickname);

    Stream<> changed;
    /// Why the server did not describe the group, once for each load that it failed; the page keeps what it shows.
    Stream<QString> refused;

private:
    struct Stored;

    void fromMemory();
    void applyStored(const Stored& stored);
    Task<> runLoad();
    void remember(const QString& account);
    void showSwitch(const QString& key, bool on);
    /// Both switches as shown, without telling anyone.
    void setSwitches(bool top, bool dnd);

    QString m_groupId;
    QString m_me;
    Json m_info;
    bool m_infoIsServers = false;
    QList<GroupMemberEntity> m_members;
    int m_count = 0;
    QString m_notice = "暂无群公告";
    QString m_myNickname;
    bool m_isOwner = false;
    bool m_isManager = false;
    bool m_isNonMember = false;
    bool m_isTop = false;
    bool m_isDnd = false;
    /// Counts the switches turned, by the user or back after a failure.
    int m_switched = 0;
    bool m_loading = false;
    std::optional<bool> m_storedNickLock;
    TaskScope m_load;
};

} // namespace ondrel
