/*
 * Keeps the state behind a group's settings page and fills it in three passes: from memory in the
 * constructor, from the local store, then from the server. Each pass writes the same fields, and
 * runLoad() publishes changed after the later ones so that a page can redraw. m_info is the
 * central object: the owner, names and permissions are read out of it on demand, so it has to be
 * set before anything that asks for ownerId(). A count of switch changes keeps a running load from
 * undoing what the user has just switched. Results are put back into the shared memory, from which
 * the next instance starts.
 */
#include "features/group/group_settings.h"

#include "core/common/clock.h"
#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/group_member_store.h"
#include "core/database/group_store.h"
#include "core/database/session_store.h"
#include "core/people/profile.h"
#include "services/account/account_providers.h"
#include "services/api/group_api_service.h"
#include "services/groups/group_settings_actions.h"
#include "services/people/group_directory.h"
#include "services/people/group_members.h"
#include "services/people/member_order.h"

namespace ondrel {

namespace {

constexpr auto storeWait = 350ms;
const QString noNotice = "暂无群公告";

template <class... Keys>
QString firstText(const Json& object, const QString& fallback, const Keys&... keys)
{
    // An absent or empty set of keys ends in the fallback, so callers list the keys in order of
    // preference.
    return object.firstFilled(keys...).text(fallback);
}

QString ownerOf(const Json& info)
{
    // The owner comes either as a flat "ownerId" or as an object with an "id"; the flat key wins.
    return info.firstFilled("ownerId").orElse(info["owner"]["id"]).text();
}

// Goes from the member's remark name to the shown name, then to the account's own nickname, and
// last to a fixed word, so the result is never empty.
QString nicknameOf(const std::optional<GroupMemberEntity>& me)
{
    if (me && me->remarkNickName && !me->remarkNickName->isEmpty())
        return *me->remarkNickName;
    if (me && !me->showNickName.isEmpty())
        return me->showNickName;
    const auto user = currentUserProvider().get();
    return user && !user->nickname.isEmpty() ? user->nickname : QString("我");
}

std::optional<GroupMemberEntity> ownRow(const QList<GroupMemberEntity>& members, const QString& me)
{
    // An empty account id matches no row, not even one whose own id is empty.
    for (const GroupMemberEntity& member : members)
        if (!me.isEmpty() && member.memberUserId == me)
            return member;
    return std::nullopt;
}

/// The page's group information from the stored rows, over what it held before.
QJsonObject localInfo(const QString& groupId, const GroupSummaryEntity* row,
                      const std::optional<SessionEntity>& session, const Json& before, const QString& notice)
{
    // Missing rows are replaced by default ones, so the code below can read fields without testing
    // for null each time.
    const SessionEntity empty;
    const SessionEntity& chat = session ? *session : empty;
    const GroupSummaryEntity none;
    const GroupSummaryEntity& group = row ? *row : none;
    const auto pick = [](std::initializer_list<QString> texts, const QString& fallback = {}) {
        for (const QString& text : texts)
            if (!text.isEmpty())
                return text;
        return fallback;
    };
    // The group's own row wins over the conversation's, and the fixed title is used only when both
    // names are empty.
    const QString name = pick({group.name, chat.name}, "群聊");
    QJsonObject info{
        {"id", pick({group.groupId}, groupId)},
        {"groupId", pick({group.groupId}, groupId)},
        {"name", name},
        {"groupName", name},
        {"headImage", pick({group.headImage, chat.headImage.value_or(QString()), chat.avatar})},
        {"headImageThumb", group.headImageThumb},
        {"ownerId", group.ownerId},
        {"notice", before["notice"].text(notice)},
        {"isBfType", group.isBfType >= 1 ? group.isBfType : chat.isBfType},
        {"groupLevel", group.groupLevel >= 1 ? group.groupLevel : chat.memberLevel},
        // The switches are the conversation's: they change only its row.
        {"isTop", chat.isTop},
        {"isDnd", chat.isDnd},
        {"isMuted", group.isMuted},
        {"quit", group.quit},
        {"isApply", row ? group.isApply : true},
        {"isAllowInvite", group.isAllowInvite},
        {"isAllowShareCard", group.isAllowShareCard},
        {"isForbidViewMembers", group.isForbidViewMembers},
        {"isForbidAddFriend", group.isForbidAddFriend},
        {"isForbidModifyNick", group.isForbidModifyNick},
    };
    if (group.beautifulMark)
        info["beautifulMark"] = *group.beautifulMark;
    if (group.remarkGroupName)
        info["remarkGroupName"] = *group.remarkGroupName;
    // A count already held wins over the cached one; with neither, the key is left out.
    const Json count = before["memberCount"];
    if (count.isPresent())
        info["memberCount"] = count.value();
    else if (const auto cached = GroupApiService::groupMemberCountCache().find(groupId);
             cached != GroupApiService::groupMemberCountCache().end())
        info["memberCount"] = *cached;
    return info;
}

/// The notice that the card shows: the first pinned one, else the first.
QString noticeOf(const QJsonArray& notices)
{
    QList<Json> sorted;
    for (const QJsonValue& notice : notices)
        sorted.append(notice);
    // The sort is stable and puts true before false, so notices of equal rank keep the server's
    // order: a, b pinned, c pinned becomes b, c, a, and b is shown.
    std::ranges::stable_sort(sorted, std::greater{}, [](const Json& notice) { return notice["isTop"].flag(); });
    return sorted.isEmpty() ? noNotice : firstText(sorted.first(), noNotice, "content");
}

} // namespace

// Picks the members for the preview grid and decides which action tiles stand beside them. The
// order of the given list is kept, so callers sort it first.
MemberPreview previewOf(const QList<GroupMemberEntity>& members, const PreviewViewer& viewer)
{
    MemberPreview preview{.invite = !viewer.isNonMember && (viewer.leads || viewer.allowInvite),
                          .manage = viewer.leads};
    // The action tiles take their places from the ten: an ordinary member who may invite sees 9
    // members, one who may not sees 10, and a leader who is in the group sees 9 - 3 = 6.
    const qsizetype room = (preview.invite ? 9 : 10) - (preview.manage ? 3 : 0);
    for (const GroupMemberEntity& member : members) {
        if (preview.shown.size() == room)
            break;
        // Where viewing is forbidden, an ordinary viewer still sees the managers, the owner and
        // themselves. Hidden members use up no room, so the loop goes on to later rows until the
        // room is full.
        const bool visible = viewer.leads || !viewer.forbidViewMembers || member.isManager ||
                             member.memberUserId == viewer.me ||
                             (!viewer.ownerId.isEmpty() && member.memberUserId == viewer.ownerId);
        if (visible)
            preview.shown.append(member);
    }
    return preview;
}

// The viewer's own row is tested first, so it opens the own profile whatever the role. Only an
// ordinary viewer tapping an ordinary member, in a group that forbids adding friends, gets the
// avatar alone.
MemberTap memberTapOf(const GroupMemberEntity& member, const PreviewViewer& viewer, bool forbidAddFriend)
{
    if (!viewer.me.isEmpty() && member.memberUserId == viewer.me)
        return MemberTap::ownProfile;
    const bool leader = (!viewer.ownerId.isEmpty() && member.memberUserId == viewer.ownerId) || member.isManager;
    return viewer.leads || leader || !forbidAddFriend ? MemberTap::profile : MemberTap::avatarOnly;
}

// The result of one pass over the store, read together and handed over as a whole. A missing row
// and an empty preview are both possible, so users test each part.
struct GroupSettings::Stored {
    std::optional<GroupSummaryEntity> summary;
    std::optional<SessionEntity> session;
    QList<GroupMemberEntity> preview;
    int count = 0;
    std::optional<GroupMemberEntity> me;
};

// Memory is read first, so the state is filled before the first load. fromMemory() may return
// early without a nickname, hence the fallback after it.
GroupSettings::GroupSettings(const QString& groupId)
    : m_groupId(SessionIdUtil::bareGroupId(groupId)), m_me(currentUserId())
{
    fromMemory();
    if (m_myNickname.isEmpty())
        m_myNickname = nicknameOf(std::nullopt);
    if (!m_groupId.isEmpty() && !m_me.isEmpty())
        store::watchGroupSummary(this, m_me, m_groupId, [this](const std::optional<GroupSummaryEntity>& row) {
            // A missing row keeps the last known lock. Only the nickname lock is taken from the
            // watched row; the other fields wait for a load.
            if (!row)
                return;
            m_storedNickLock = row->isForbidModifyNick;
            changed.publish();
        });
}

QString GroupSettings::sessionId() const
{
    return SessionIdUtil::ofGroup(m_groupId);
}

// Fills the state without waiting, from what an earlier instance remembered or else from the group
// directory. With neither information nor members it only marks the page as loading.
void GroupSettings::fromMemory()
{
    if (m_groupId.isEmpty())
        return;
    const GroupSettingsMemory* known = groupSettingsMemory().find(m_groupId);
    Json info = known ? known->info : Json();
    if (!info.isObject()) {
        // What the directory already knows, as a conversation's header does.
        const Group group = groups().peek(m_groupId);
        // An empty name means that the directory has nothing useful, and info then stays no
        // object.
        if (!group.name.isEmpty())
            info = QJsonObject{{"id", m_groupId},           {"groupId", m_groupId},      {"name", group.name},
                               {"groupName", group.name},   {"headImage", group.avatar}, {"isBfType", group.isLiang},
                               {"groupLevel", group.level}, {"ownerId", group.ownerId},  {"quit", group.quit}};
    }
    const bool hasMembers = known && !known->members.isEmpty();
    if (!info.isObject() && !hasMembers) {
        m_loading = true;
        return;
    }
    if (info.isObject())
        m_info = info;
    if (hasMembers)
        m_members = known->members;
    // Sorting and the owner test both read ownerId(), which reads m_info, so they come after it is
    // set.
    sortMembers(m_members, ownerId());
    m_isOwner = !ownerId().isEmpty() && ownerId() == m_me;
    const auto me = ownRow(m_members, m_me);
    m_isManager = me && me->isManager;
    m_isNonMember = m_info["quit"].isTrue();
    m_myNickname = nicknameOf(me);
    if (known && !known->notice.isEmpty())
        m_notice = known->notice;
    if (known && known->count > 0)
        m_count = known->count;
    m_isTop = m_info["isTop"].isTrue();
    m_isDnd = m_info["isDnd"].isTrue();
}

Task<> GroupSettings::load()
{
    // The scope is restarted before any work, so the load's own steps begin only after that has
    // finished.
    co_await m_load.restart();
    co_await runLoad();
}

// m_info is rebuilt first, over its former self, because the lines after it read the owner and the
// switches from it. The caller restores any switch turned meanwhile and publishes the change.
void GroupSettings::applyStored(const Stored& stored)
{
    m_info = localInfo(m_groupId, stored.summary ? &*stored.summary : nullptr, stored.session, m_info, m_notice);
    m_infoIsServers = false;
    m_members = stored.preview;
    sortMembers(m_members, ownerId());
    m_isOwner = !ownerId().isEmpty() && ownerId() == m_me;
    m_isManager = stored.me && stored.me->isManager;
    m_isNonMember = stored.summary && stored.summary->quit;
    m_myNickname = nicknameOf(stored.me);
    m_count = stored.count;
    m_isTop = m_info["isTop"].isTrue();
    m_isDnd = m_info["isDnd"].isTrue();
    m_loading = false;
}

// Reads the store, shows it, asks the server, then reads the store again and merges both. A failed
// server request does not end the load: each step has its own fallback, and the last lines always
// clear the loading flag.
Task<> GroupSettings::runLoad()
{
    if (m_groupId.isEmpty()) {
        m_loading = false;
        changed.publish();
        co_return;
    }
    // Taken before the first wait, so that the results are filed under the account that the load
    // began with.
    const QString account = groupSettingsMemory().account();
    const QString me = m_me;
    const QString groupId = m_groupId;
    // Used twice, before and after the download. The lambda copies its ids, since the read is
    // awaited. An owner given by the caller wins over the stored one, because the preview query
    // depends on who the owner is.
    const auto readStore = [me, groupId](const QString& ownerOverride) {
        return db().read([=](Db& db) {
            Stored stored;
            stored.summary = store::getGroupSummary(db, me, groupId);
            stored.session = store::getSession(db, me, SessionIdUtil::ofGroup(groupId));
            const QString owner = !ownerOverride.isEmpty() ? ownerOverride
                                  : stored.summary         ? stored.summary->ownerId
                                                           : QString();
            stored.preview = store::getGroupSettingsPreviewMembers(db, me, groupId, owner);
            stored.count = store::getGroupMemberCount(db, me, groupId);
            stored.me = store::getGroupMember(db, me, groupId, me);
            return stored;
        });
    };

    // A switch turned while this load is under way stands over what the load read before the change was stored.
    const int switchedBefore = m_switched;
    // Compares the counter with its value at the start of the load. If it has moved, the switches
    // as they stood just before the overwrite are put back, so callers must save both values
    // before they apply anything.
    const auto keepSwitched = [this, switchedBefore](bool top, bool dnd) {
        if (m_switched != switchedBefore)
            setSwitches(top, dnd);
    };
    const Stored local = co_await orElse(readStore({}));
    // With members already on screen from memory, the stored rows wait 350 ms; with none, they are
    // applied at once.
    if (!m_members.isEmpty())
        co_await delay(storeWait);
    // With neither a summary nor preview members in the store, what came from memory is left as it
    // is.
    if (local.summary || !local.preview.isEmpty()) {
        const bool top = m_isTop, dnd = m_isDnd;
        applyStored(local);
        keepSwitched(top, dnd);
        changed.publish();
        remember(account);
    } else if (!m_info.isObject() && m_members.isEmpty()) {
        m_loading = true;
        changed.publish();
    }

    // The server: the members since the stored version, the group, its notices.
    // Only the preview rows are read back, never a large group's whole list.
    co_await succeeds(ondrel::members().download(groupId));
    Json server;
    try {
        server = co_await GroupSettingsActions::instance().fetchGroup(groupId);
    } catch (const std::exception& error) {
        // server stays no object after this, and the tests below then leave m_info as it was.
        refused.publish(errorText(error));
    }
    QString notice = noNotice;
    try {
        const QJsonArray notices = co_await GroupApiService::getNoticeList(groupId, false);
        notice = noticeOf(notices);
    } catch (const std::exception&) {
        // Without the notice list, the text in the group object is used, and the fixed text if
        // that has none either.
        notice = firstText(server, noNotice, "notice");
    }

    QJsonObject info = server.object();
    // A server answer without an owner falls back to the stored summary's, and no answer at all to
    // the owner already held.
    const QString owner =
        server.isObject()
            ? ownerOf(server).isEmpty() ? (local.summary ? local.summary->ownerId : QString()) : ownerOf(server)
            : ownerId();
    const Stored fresh = co_await orElse(readStore(owner));
    if (server.isObject()) {
        // Writes the owner under the flat key whatever form it came in, so ownerId() finds it
        // there.
        info["ownerId"] = owner;
        // A key the server left out says nothing: the conversation's own switch stands.
        const SessionEntity chat = fresh.session.value_or(SessionEntity{});
        if (!server["isTop"].isPresent())
            info["isTop"] = chat.isTop;
        if (!server["isDnd"].isPresent())
            info["isDnd"] = chat.isDnd;
        // Saved before m_info and both flags are overwritten, for keepSwitched() below.
        const bool top = m_isTop, dnd = m_isDnd;
        m_info = info;
        m_infoIsServers = true;
        m_isTop = Json(info["isTop"]).flag();
        m_isDnd = Json(info["isDnd"]).flag();
        keepSwitched(top, dnd);
    }
    // An empty preview leaves the members on screen, and a count below 1 likewise leaves the
    // former count.
    if (!fresh.preview.isEmpty()) {
        m_members = fresh.preview;
        sortMembers(m_members, ownerId());
    }
    if (fresh.count >= 1)
        m_count = fresh.count;
    m_isOwner = !ownerId().isEmpty() && ownerId() == me;
    m_isManager = fresh.me && fresh.me->isManager;
    // With neither a server answer nor an own row nothing is known, so the former value stands.
    // Otherwise any one of three makes the viewer a non-member: the server's quit flag, no own
    // row, or an own row marked as quit.
    if (server.isObject() || fresh.me)
        m_isNonMember = server["quit"].flag() || !fresh.me || fresh.me->quit;
    m_myNickname = nicknameOf(fresh.me);
    m_notice = notice;
    m_loading = false;
    changed.publish();
    remember(account);
}

void GroupSettings::remember(const QString& account)
{
    // Starts from the remembered entry, so that a field which is empty here does not wipe what was
    // known before.
    GroupSettingsMemory memory = groupSettingsMemory().value(m_groupId);
    if (m_info.isObject())
        memory.info = m_info;
    if (!m_members.isEmpty())
        memory.members = m_members;
    if (!m_notice.isEmpty())
        memory.notice = m_notice;
    memory.count = m_count > 0 ? m_count : memory.count;
    groupSettingsMemory().put(account, m_groupId, memory);
}

QString GroupSettings::ownerId() const
{
    return ownerOf(m_info);
}

// Leaders may invite whatever the group says, and a missing key counts as allowed.
bool GroupSettings::allowInvite() const
{
    return leads() || m_info["isAllowInvite"].flag(true);
}

bool GroupSettings::allowShareCard() const
{
    return leads() || m_info["isAllowShareCard"].flag(true);
}

bool GroupSettings::forbidViewMembers() const
{
    return m_info["isForbidViewMembers"].flag();
}

bool GroupSettings::forbidAddFriend() const
{
    return m_info["isForbidAddFriend"].flag();
}

bool GroupSettings::forbidModifyNick() const
{
    // The watched store row wins over m_info once one has been seen, so a change to the lock shows
    // without a load.
    return m_storedNickLock.value_or(m_info["isForbidModifyNick"].flag());
}

QString GroupSettings::shownName() const
{
    return firstText(m_info, "群聊", "remarkGroupName", "name", "groupName");
}

QString GroupSettings::name() const
{
    // Leaves out the viewer's remark, unlike shownName().
    return firstText(m_info, "群聊", "name", "groupName");
}

QString GroupSettings::avatar() const
{
    return firstText(m_info, {}, "headImage", "headImageThumb", "avatar");
}

bool GroupSettings::isLiang() const
{
    return checkIsLiang(m_info["isBfType"]);
}

QString GroupSettings::number() const
{
    return firstText(m_info, m_groupId, "beautifulMark");
}

QString GroupSettings::countText() const
{
    // Before the store has been counted, the number of preview rows stands in. With a count of 128
    // and a "memberCount" of 130 the text is "128/130人".
    const int shown = m_count >= 1 ? m_count : int(m_members.size());
    QString total = m_info["memberCount"].text();
    if (total.isEmpty())
        if (const auto cached = GroupApiService::groupMemberCountCache().find(m_groupId);
            cached != GroupApiService::groupMemberCountCache().end())
            total = QString::number(*cached);
    return QString("%1/%2人").arg(shown).arg(total);
}

PreviewViewer GroupSettings::viewer() const
{
    // The values are given by position, so their order must match the fields of PreviewViewer.
    return {m_me, ownerId(), leads(), m_isNonMember, allowInvite(), forbidViewMembers()};
}

void GroupSettings::showTop(bool on)
{
    m_isTop = on;
    showSwitch("isTop", on);
}

void GroupSettings::showDnd(bool on)
{
    m_isDnd = on;
    showSwitch("isDnd", on);
}

// Raising the counter is what tells a running load that the user's choice is newer than its data.
// The key is written into m_info as well, so both places agree.
void GroupSettings::showSwitch(const QString& key, bool on)
{
    ++m_switched;
    if (m_info.isObject()) {
        QJsonObject info = m_info.object();
        info[key] = on;
        m_info = info;
    }
    changed.publish();
}

// Used by a running load to put the user's choice back. It neither raises the counter nor
// publishes, since this is no new choice and the load publishes afterwards.
void GroupSettings::setSwitches(bool top, bool dnd)
{
    m_isTop = top;
    m_isDnd = dnd;
    if (m_info.isObject()) {
        QJsonObject info = m_info.object();
        info["isTop"] = top;
        info["isDnd"] = dnd;
        m_info = info;
    }
}

void GroupSettings::showName(const QString& name)
{
    // Without group information nothing is written, since an object holding only a name would pass
    // for loaded information elsewhere in this class.
    if (!m_info.isObject())
        return;
    QJsonObject info = m_info.object();
    // Both keys are set, because readers look at "name" first and "groupName" after it, and
    // neither may keep the old name.
    info["name"] = name;
    info["groupName"] = name;
    m_info = info;
    changed.publish();
}

void GroupSettings::showRemark(const QString& remark)
{
    if (!m_info.isObject())
        return;
    QJsonObject info = m_info.object();
    // The remark has its own key, so the group's real name stays available through name().
    info["remarkGroupName"] = remark;
    m_info = info;
    changed.publish();
}

void GroupSettings::showMyNickname(const QString& nickname)
{
    // Changes only the shown text; the next load derives the nickname again from the member's row.
    m_myNickname = nickname;
    changed.publish();
}

} // namespace ondrel
