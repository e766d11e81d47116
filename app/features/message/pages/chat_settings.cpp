/*
 * Holds what the settings of a one-to-one chat show and carries out their changes. The values come
 * from the stored friend and session rows, which watchStore() keeps fresh, from the server's reply
 * in loadData(), and from what the user has changed here, which goes before both. setSwitch() and
 * setRemark() show a new value at once, commit it to server and store, and put the old one back if
 * that fails. The commits are free functions that work on copies, not on the object. Views learn
 * of changes through `changed`.
 */
#include "features/message/pages/chat_settings.h"

#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "core/database/message_store.h"
#include "core/database/session_store.h"
#include "services/account/vip_status.h"
#include "services/api/contacts_api_service.h"
#include "services/api/message_api_service.h"
#include "services/auth/auth_api_service.h"
#include "services/contacts/contacts_provider.h"
#include "services/images/beautiful_mark_resolver.h"
#include "services/message/message_providers.h"
#include "services/message/session_memory_manager.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

// The ids are copied out of `ChatSettings`, so a commit needs no pointer to that object while it
// waits.
struct Peer {
    QString owner;
    QString friendId;
    QString sessionId;
};

// One row holds all that sets a switch apart, so commitSwitch(), isOn() and loadData() need no
// case for each switch.
struct SwitchRule {
    /// In the server's friend object.
    const char* key;
    Task<Json> (*send)(const Peer&, bool);
    /// Null when a session has no such switch.
    bool SessionEntity::* inSession;
    bool FriendEntity::* inFriend;
    void (*storeInFriend)(Db&, const QString&, const QString&, bool);
    const char* onText;
    const char* offText;
};

/// In the order of `ChatSwitch`.
constexpr SwitchRule switchRules[] = {
    {"isTop", [](const Peer& peer, bool on) { return MessageApiService::setSessionTop(on, peer.sessionId); },
     &SessionEntity::isTop, &FriendEntity::isTop, store::updateFriendTop, "已置顶聊天", "已取消置顶"},
    {"isDnd", [](const Peer& peer, bool on) { return MessageApiService::setSessionDnd(on, peer.sessionId); },
     &SessionEntity::isDnd, &FriendEntity::isDnd, store::updateFriendDnd, "已开启免打扰", "已关闭免打扰"},
    {"isSpecialCare", [](const Peer& peer, bool on) { return ContactsApiService::setSpecialCare(peer.friendId, on); },
     nullptr, &FriendEntity::isSpecialCare, store::updateFriendSpecialCare, "已设为特别关心", "已取消特别关心"},
};

// Passes over missing and empty texts alike, since rows and replies may hold either. The result is
// empty when none is filled.
QString firstFilled(std::initializer_list<std::optional<QString>> texts)
{
    for (const auto& text : texts)
        if (text && !text->isEmpty())
            return *text;
    return {};
}

/// A group may have the peer's number, and is never the answer.
std::optional<SessionEntity> sessionOf(Db& db, const Peer& peer)
{
    auto session = store::getSession(db, peer.owner, peer.sessionId);
    // Tried only when the session id finds nothing, for a session stored under another id.
    if (!session)
        session = store::getSessionByTargetId(db, peer.owner, peer.friendId);
    const bool isGroup = session && (session->type == SessionType::group || SessionIdUtil::isGroup(session->sessionId));
    return isGroup ? std::nullopt : session;
}

// The server goes first: if it refuses, the store is not touched, and false tells setSwitch() to
// put the old value back.
Task<bool> commitSwitch(Peer peer, SwitchRule rule, bool on)
{
    try {
        co_await rule.send(peer, on);
        co_await db().write([=](Db& db) {
            // A switch without a session field, or a peer without a session, skips this part and
            // no session is created; the friend row is written either way.
            if (auto session = rule.inSession ? sessionOf(db, peer) : std::nullopt) {
                (*session).*rule.inSession = on;
                store::saveSession(db, *session);
            }
            rule.storeInFriend(db, peer.owner, peer.friendId, on);
        });
        ToastUtil::show(on ? rule.onText : rule.offText);
        co_return true;
    } catch (const std::exception& error) {
        ToastUtil::show("操作失败: " + errorText(error));
    }
    co_return false;
}

// Works the other way round from commitSwitch(): the store first, then the server. So a refusal
// has to be undone in the store with `before`.
Task<bool> commitRemark(Peer peer, QString remark, QString before)
{
    try {
        co_await db().write(store::updateFriendRemark, peer.owner, peer.friendId, remark);
        co_await ContactsApiService::updateFriendRemark(peer.friendId, remark);
        ToastUtil::show("备注修改成功");
        co_return true;
    } catch (const std::exception& error) {
        ToastUtil::show("修改备注失败: " + errorText(error));
    }
    // Reached only after a failure, as success has returned above. It stands behind the handler
    // because C++ does not allow co_await inside a catch block.
    co_await succeeds(db().write(store::updateFriendRemark, peer.owner, peer.friendId, before));
    co_return false;
}

Task<> clearChat(Peer peer)
{
    // Never the bare number, which may be a group's too.
    const QStringList ids{"p2p_" + peer.friendId, peer.sessionId};
    try {
        // Both ids are cleared in one write. The lists in memory are emptied only after it has
        // succeeded, so a failure leaves the messages in view.
        co_await db().write([=](Db& db) {
            for (const QString& id : ids)
                store::clearSessionMessages(db, peer.owner, id);
        });
        for (const QString& id : ids)
            SessionMemoryManager::instance().updateMessages(id, {});
        SessionMemoryManager::instance().updateMessages(peer.friendId, {});
        ToastUtil::show("聊天记录已清空");
    } catch (const std::exception& error) {
        ToastUtil::show("清空失败: " + errorText(error));
    }
}

} // namespace

// Starts from the rows already in memory, then lets the store and the server replace them.
// sessionId() reads both ids, which the initialiser list has set by then.
ChatSettings::ChatSettings(const QString& friendId) : m_owner(currentUserId()), m_friendId(friendId)
{
    // The conversation list has what the first frame needs.
    for (const SessionWithDetail& line : sessionsWithDetailStreamProvider().get().get()) {
        if (line.session.sessionId == sessionId()) {
            m_session = line.session;
            m_friend = line.friendRow;
        }
    }
    friendGroupsStreamProvider().listen(this, [this] { changed.publish(); });
    watchStore();
    lookUpPremiumNumber();
    loadData();
}

void ChatSettings::watchStore()
{
    db().watch(
        this, Table::Friends | Table::Sessions,
        [peer = Peer{m_owner, m_friendId, sessionId()}](Db& db) {
            // A missing session becomes an empty entity, whose empty sessionId makes isOn() turn
            // to the friend row.
            return SessionWithDetail{sessionOf(db, peer).value_or(SessionEntity()),
                                     store::getFriend(db, peer.owner, peer.friendId)};
        },
        [this](const SessionWithDetail& stored) {
            m_session = stored.session;
            m_friend = stored.friendRow;
            BeautifulMarkResolver::remember(m_friendId, storedPremiumNumber());
            changed.publish();
        });
}

Task<> ChatSettings::loadData()
{
    const auto found = ContactsApiService::findFriend(m_friendId);
    if (!co_await succeeds(found))
        co_return;
    Json reply = found.result();
    // When the friend request answers without an object, the user is looked up by id instead; if
    // that brings none either, everything stays as it was.
    if (!reply.isObject())
        reply = co_await orElse(AuthApiService::findUserById(m_friendId));
    if (!reply.isObject())
        co_return;

    // The reply may be older than what the user has changed here meanwhile.
    QJsonObject info = reply.object();
    if (m_remarkOverride)
        info["remarkNickName"] = *m_remarkOverride;
    for (size_t i = 0; i < m_switches.size(); ++i) {
        const char* key = switchRules[i].key;
        // A switch the user has touched keeps its value, and its key leaves `info`, so that the
        // older one is not handed on to the store either. A key absent from the reply leaves
        // `shown` alone.
        if (m_switches[i].isTouched)
            info.remove(key);
        else if (reply[key].isPresent())
            m_switches[i].shown = reply[key].flag();
    }
    m_friendInfo = info;
    BeautifulMarkResolver::remember(m_friendId, storedPremiumNumber());
    changed.publish();
    // A reply about someone who is not a friend still serves the display, but is not written to
    // the store.
    if (!m_owner.isEmpty() && reply["isFriend"].flag())
        co_await succeeds(db().write(store::saveFriendFromJson, m_owner, m_friendInfo));
}

Task<> ChatSettings::lookUpPremiumNumber()
{
    // The number found is not kept here: `changed` makes the view ask premiumNumber() again, which
    // turns to the resolver.
    if (premiumNumber().isEmpty() && !(co_await BeautifulMarkResolver::lookup(m_owner, m_friendId)).isEmpty())
        changed.publish();
}

QString ChatSettings::sessionId() const
{
    // toLongLong() gives 0 for text that is no number, so owner "12" and friend "abc" go round
    // resolveSessionId() and make "p2p_12_abc".
    const qint64 me = m_owner.toLongLong(), peer = m_friendId.toLongLong();
    return me > 0 && peer > 0 ? resolveSessionId(m_friendId, m_owner) : QString("p2p_%1_%2").arg(m_owner, m_friendId);
}

QString ChatSettings::name() const
{
    // Once there is a friend row, the session's name and title are not consulted.
    if (m_friend)
        return firstFilled({m_remarkOverride, m_friend->remarkNickName, m_friend->showNickName, m_friend->nickname});
    return firstFilled({m_remarkOverride, m_session.name, m_session.title, "未知用户"});
}

QString ChatSettings::nickname() const
{
    return firstFilled({m_friend ? m_friend->nickname : QString(), m_friendInfo["nickName"].text()});
}

QString ChatSettings::avatar() const
{
    return firstFilled({m_friend ? m_friend->headImage : QString(), m_session.headImage, m_session.avatar});
}

QString ChatSettings::rawRemark() const
{
    // An override counts even when it is empty, unlike in name(): setRemark() leaves an empty one
    // after a failure if there was no remark before.
    return m_remarkOverride.value_or(
        firstFilled({m_friend ? m_friend->remarkNickName : std::nullopt, m_friendInfo["remarkNickName"].text()}));
}

QString ChatSettings::shownRemark() const
{
    // A remark equal to the nickname counts as none, because setRemark() saves the nickname when
    // the user clears the field.
    return rawRemark() == nickname() ? QString() : rawRemark();
}

QString ChatSettings::storedPremiumNumber() const
{
    return firstFilled({m_friend ? m_friend->beautifulMark : std::nullopt, m_friendInfo["beautifulMark"].text(),
                        m_friendInfo["user"]["beautifulMark"].text()});
}

QString ChatSettings::premiumNumber() const
{
    const QString number = storedPremiumNumber();
    // A number that merely repeats the plain id is treated like a missing one, and the resolver is
    // asked instead.
    return number.isEmpty() || number == m_friendId ? BeautifulMarkResolver::peek(m_friendId) : number;
}

bool ChatSettings::isLiang() const
{
    return checkIsLiang(m_friend ? Json(QJsonValue(m_friend->isBfType)) : m_friendInfo["isBfType"]);
}

int ChatSettings::vipLevel() const
{
    // Only 1 to 3 are levels: a stored 4 or -1 gives 0, as does a missing friend row.
    return m_friend && m_friend->vipStatus >= 1 && m_friend->vipStatus <= 3 ? m_friend->vipStatus : 0;
}

bool ChatSettings::isOfficial() const
{
    return m_friendId == u"2" || name() == u"官方客服" || name() == u"Ondrel团队";
}

QString ChatSettings::friendGroupName() const
{
    // A missing group id counts as 0, and 0 matches no group below, not even one with that id, so
    // the default name is returned.
    const qint64 groupId = m_friend ? m_friend->groupId.value_or(0) : 0;
    for (const FriendGroupEntity& group : friendGroupsStreamProvider().get().get())
        if (groupId != 0 && group.groupId == groupId)
            return group.groupName;
    return "默认分组";
}

bool ChatSettings::isOn(ChatSwitch which) const
{
    const SwitchRule& rule = switchRules[size_t(which)];
    // The session's flag goes before the friend's if the switch has one and a session was found.
    // `shown`, when set, goes before both.
    const bool stored = rule.inSession && !m_session.sessionId.isEmpty() ? m_session.*rule.inSession
                                                                         : m_friend && (*m_friend).*rule.inFriend;
    return m_switches[size_t(which)].shown.value_or(stored);
}

Task<> ChatSettings::setSwitch(ChatSwitch which, bool on)
{
    const auto index = size_t(which);
    // Stores the new value and the touched mark together and hands back the earlier `shown`. That
    // may be unset; putting it back then lets the stored flag show again.
    const auto before = std::exchange(m_switches[index], {on, true}).shown;
    changed.publish();
    if (co_await commitSwitch({m_owner, m_friendId, sessionId()}, switchRules[index], on))
        co_return;
    m_switches[index].shown = before;
    changed.publish();
}

Task<> ChatSettings::setRemark(QString remark)
{
    // A blank remark turns into the nickname: with the nickname "abc", two spaces save "abc". If
    // there is no nickname either, the text stays empty and nothing is saved.
    remark = firstFilled({remark.trimmed(), nickname()});
    const QString before = rawRemark();
    if (remark.isEmpty() || remark == before)
        co_return;
    m_remarkOverride = remark;
    changed.publish();
    if (co_await commitRemark({m_owner, m_friendId, sessionId()}, remark, before))
        co_return;
    m_remarkOverride = before;
    changed.publish();
}

Task<> ChatSettings::clearHistory() const
{
    return clearChat({m_owner, m_friendId, sessionId()});
}

} // namespace ondrel
