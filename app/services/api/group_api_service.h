#pragma once

#include "core/common/json.h"
#include "core/common/task.h"

#include <QHash>

/// The group endpoints. A call that is to give an object gives an absent value when the reply is none. A failure is
/// toasted and thrown as `ApiException`, unless said otherwise.
namespace ondrel::GroupApiService {

/// What is left out stays as it is; an empty text is sent.
struct GroupChanges {
    std::optional<QString> name;
    std::optional<QString> remarkGroupName;
    std::optional<QString> remarkNickName;
    std::optional<QString> headImage;
    std::optional<QString> headImageThumb;
};

/// What is left out stays as it is.
struct GroupSettings {
    std::optional<bool> isAllowInvite;
    std::optional<bool> isAllowShareCard;
    std::optional<bool> isApply;
    std::optional<bool> isForbidForward;
    std::optional<bool> isForbidSave;
    std::optional<bool> isForbidCollect;
    std::optional<bool> isForbidViewMembers;
    std::optional<bool> isForbidAddFriend;
    std::optional<bool> isCloseMemberChangeNotice;
    std::optional<bool> isAllowSearchGroup;
    std::optional<bool> isAllowSendLink;
};

/// The last known member count by bare group id.
QHash<QString, int>& groupMemberCountCache();

/// Also remembers the member count.
Task<Json> getGroupInfo(QString groupId, bool showToast = true);
/// Shows no toast.
Task<QJsonArray> fetchGroupMembers(const QString& groupId, std::optional<qint64> version = {});
Task<Json> fetchGroupBootstrap();
Task<Json> fetchGroupChanges(qint64 sinceVersion);
/// The first hundred.
Task<Json> pageBannedGroups();
Task<Json> fetchBannedGroupsPage(int pageNo);

Task<Json> createGroup(const QString& name, const QString& headImage, const QString& headImageThumb,
                       const QJsonArray& memberIds);
/// `extraFields` is the group as the server sent it, which it wants repeated.
Task<Json> updateGroup(QJsonObject extraFields, const QString& groupId, const GroupChanges& changes);
Task<Json> updateGroupSetting(const QString& groupId, const GroupSettings& settings);
Task<Json> setAllMuted(const QString& groupId, bool isMuted);
Task<Json> setNickModifySwitch(const QString& groupId, bool isForbidModifyNick);
Task<Json> quitGroup(const QString& groupId);
/// The owner dissolves the group.
Task<Json> deleteGroup(const QString& groupId);
/// Sends the ids as texts.
Task<Json> batchQuitGroups(const QStringList& groupIds);
/// Sends the ids as integers.
Task<Json> batchQuitGroup(const QStringList& groupIds);

Task<Json> setMembersMuted(const QString& groupId, bool isMuted, const QStringList& userIds);
Task<Json> updateMemberRemarkNickName(const QString& groupId, const QString& userId, const QString& remarkNickName);
Task<Json> addManagers(const QString& groupId, const QStringList& userIds);
Task<Json> removeManagers(const QString& groupId, const QStringList& userIds);
Task<Json> removeMembers(const QString& groupId, const QStringList& userIds);

/// For a group that takes members without approval.
Task<Json> joinGroup(const QString& groupId);
/// The application; its "status" 2 means that the user was let in at once.
Task<Json> applyGroup(const QString& groupId, const QString& remark);
/// `tab` is "recv" or "send". Absent after a failure.
Task<Json> fetchGroupRequestsPage(int pageNo, const QString& tab);

/// An answer to a join request or an invitation, which names only the record's id.
struct RecordAnswer {
    const char* path;
    Task<Json> operator()(const QString& id) const;
};
inline constexpr RecordAnswer approveGroupRequest{"/group/request/approve"};
inline constexpr RecordAnswer rejectGroupRequest{"/group/request/reject"};
inline constexpr RecordAnswer recallGroupRequest{"/group/request/recall"};

Task<Json> inviteMembers(const QStringList& friendIds, const QString& groupId);
/// Empty after a failure.
Task<QJsonArray> fetchGroupInviteRequests();
/// An empty page after a failure.
Task<Json> fetchAdminPendingInvitesPage(int pageNo);
inline constexpr RecordAnswer approveGroupInviteAsAdmin{"/group/invite/request/admin/approve"};
inline constexpr RecordAnswer rejectGroupInviteAsAdmin{"/group/invite/request/admin/reject"};
inline constexpr RecordAnswer approveGroupInviteAsInvitee{"/group/invite/request/invitee/approve"};
inline constexpr RecordAnswer rejectGroupInviteAsInvitee{"/group/invite/request/invitee/reject"};
inline constexpr RecordAnswer recallGroupInvite{"/group/invite/request/recall"};

Task<QJsonArray> getNoticeList(const QString& groupId, bool showToast = true);
Task<Json> publishNotice(const QString& content, const QString& groupId, bool isAtAll, bool isTop);
Task<Json> setTopNotice(const QString& groupId, bool isTop, const QString& noticeId);
Task<Json> deleteNotice(const QString& groupId, const QString& noticeId);
Task<Json> setTopMessage(const QString& groupId, const QString& messageId);

/// To one of the levels of `activeMembers`.
Task<Json> upgradeLevel(const QString& groupId, int memberLevel);

// The VIP memberships. A list call fails when an element is no object.

/// The memberships in effect, each a level to which a group can be upgraded.
Task<QJsonArray> activeMembers();
Task<QJsonArray> findAllCommodities();
/// The reply's object, absent when it is none. Sent once, the six digits as a query value, as the server reads them.
Task<Json> purchase(qint64 commodityId, const QString& payPassword);
Task<QJsonArray> userOrders();

} // namespace ondrel::GroupApiService
