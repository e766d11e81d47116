/*
 * Merges three sources into what a settings page shows of a peer: the local store, the server's
 * reply and what the user has just changed, which outweighs the others. The constructor starts
 * from the conversation list; then the store's watch and `loadData` may answer in either order, so
 * each guards newer knowledge against older. Switches and the remark show a change first and undo
 * it on failure, while the blacklist waits for success. After each step `changed` tells the page
 * to read the getters again.
 */
#include "shared/pages/chat_settings.h"

#include "core/common/lifetime.h"
#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "core/database/message_store.h"
#include "core/database/session_store.h"
#include "core/database/user_store.h"
#include "core/people/profile.h"
#include "services/account/vip_status.h"
#include "services/api/contacts_api_service.h"
#include "services/auth/auth_api_service.h"
#include "services/contacts/contacts_provider.h"
#include "services/contacts/friend_settings_service.h"
#include "services/images/beautiful_mark_resolver.h"
#include "services/message/message_providers.h"
#include "services/people/people_rows.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

struct SwitchTexts {
    /// None shows nothing when the change succeeds.
    const char* on;
    const char* off;
    /// Where there is no success text, it is shown alone, in place of the error.
    const char* failed;
};

/// In the order of `FriendSwitch`.
constexpr SwitchTexts switchTexts[] = {{"已置顶聊天", "已取消置顶", "操作失败: "},
                                       {"已开启免打扰", "已关闭免打扰", "操作失败: "},
                                       {"已设为特别关心", "已取消特别关心", "操作失败: "},
                                       {nullptr, nullptr, "设置失败"},
                                       {nullptr, nullptr, "设置失败"}};
// `setSwitch` indexes the table by the switch's number, so a switch without a row would read past
// its end.
static_assert(std::size(switchTexts) == friendSwitchCount);

// The order is the preference: a missing text and an empty one are both passed over, and the
// result is empty when none is left.
QString firstFilled(std::initializer_list<std::optional<QString>> texts)
{
    for (const auto& text : texts)
        if (text && !text->isEmpty())
            return *text;
    return {};
}

/// A switch as the server writes it: only the number 1 is on, and texts by their words.
bool switchValue(const Json& value)
{
    return value.isNumber() ? value.number() == 1 : value.flag();
}

/// What the store holds of the peer.
struct Stored {
    SessionWithDetail chat;
    std::optional<UserEntity> user;
    bool isBlacklisted = false;
};

} // namespace

ChatSettings::ChatSettings(const QString& friendId, RemarkFailure remarkFailure)
    : m_owner(currentUserId()), m_friendId(friendId), m_remarkFailure(remarkFailure)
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
    if (m_owner.isEmpty() || m_friendId.isEmpty())
        return;
    db().watch(
        this, Table::Friends | Table::Sessions | Table::Users | Table::Blacklists,
        [owner = m_owner, friendId = m_friendId, sessionId = sessionId()](Db& db) {
            auto friendRow = store::getFriend(db, owner, friendId);
            // The user's row is read only for a stranger, as `person` uses it only without a
            // friend row. A missing session becomes an empty entity, which `isOn` recognises by
            // its empty id.
            return Stored{{friendSessionOf(db, owner, friendId, sessionId).value_or(SessionEntity()), friendRow},
                          friendRow ? std::nullopt : store::getUser(db, friendId),
                          store::isBlacklisted(db, owner, friendId)};
        },
        [this](const Stored& stored) {
            // A friendship that has ended meanwhile outweighs what the server said before.
            if (m_friend && !stored.chat.friendRow) {
                m_isFriendThere = false;
                ++m_friendshipEnds;
            }
            m_session = stored.chat.session;
            m_friend = stored.chat.friendRow;
            m_user = stored.user;
            // A row added or removed elsewhere (the blacklist page, a synchronisation) is newer than anything here.
            if (m_isBlacklistedHere && *m_isBlacklistedHere != stored.isBlacklisted) {
                m_blacklistOverride.reset();
                m_isBlacklistedThere = false;
            }
            // Stored only after the comparison above. The first answer has nothing to be compared
            // with, so it leaves the server's mark alone.
            m_isBlacklistedHere = stored.isBlacklisted;
            m_isLoaded |= m_friend || m_user;
            BeautifulMarkResolver::remember(m_friendId, storedPremiumNumber());
            changed.publish();
        });
}

Task<> ChatSettings::loadData()
{
    // Runs on every way out, also when neither request gives an object, so the page is not left
    // waiting.
    const Finally loaded(this, [this] {
        m_isLoaded = true;
        changed.publish();
    });
    const int endsBefore = m_friendshipEnds;
    const auto found = ContactsApiService::findFriend(m_friendId);
    Json reply = co_await succeeds(found) ? found.result() : Json();
    // A friendship that ended here while the server was asked must not come back from its older answer.
    const bool isFriend = reply.isObject() && !reply["deleted"].isTrue() && m_friendshipEnds == endsBefore;
    if (reply["deleted"].isTrue())
        FriendSettingsService::instance().remember(m_friendId, reply, false);
    // A deleted friend, a stranger and a failed first request all lead to the user's own profile.
    // If that fails too, what is known of the peer stays as it was.
    if (!isFriend)
        reply = co_await orElse(AuthApiService::findUserById(m_friendId));
    if (!reply.isObject())
        co_return;
    m_isFriendThere = isFriend;

    // The reply may be older than what the user has changed here meanwhile.
    QJsonObject info = reply.object();
    for (size_t i = 0; i < m_switches.size(); ++i) {
        const char* key = placeOf(FriendSwitch(i)).key;
        // What the user has touched leaves `info` altogether, since the same object goes on to the
        // service below. A key missing from the reply leaves `shown` alone, so the stored value
        // can go on counting.
        if (m_switches[i].isTouched)
            info.remove(key);
        else if (reply[key].isPresent())
            m_switches[i].shown = switchValue(reply[key]);
    }
    m_friendInfo = info;
    const Json marked = reply["isInBlacklist"];
    // Asks whether there is a value, not whether it is true: a false set meanwhile by the store's
    // watch or by `setBlacklisted` is newer than this reply and stays.
    if (!m_isBlacklistedThere)
        m_isBlacklistedThere = marked.isTrue() || marked.text() == "1";
    BeautifulMarkResolver::remember(m_friendId, storedPremiumNumber());
    if (isFriend)
        FriendSettingsService::instance().remember(m_friendId, m_friendInfo, true, m_remarkOverride);
}

Task<> ChatSettings::lookUpPremiumNumber()
{
    if (premiumNumber().isEmpty() && !(co_await BeautifulMarkResolver::lookup(m_owner, m_friendId)).isEmpty())
        changed.publish();
}

QString ChatSettings::sessionId() const
{
    const qint64 me = m_owner.toLongLong(), peer = m_friendId.toLongLong();
    // Ids that are not positive numbers skip the resolver: owner "7" and peer "abc", which
    // converts to 0, give "p2p_7_abc".
    return me > 0 && peer > 0 ? resolveSessionId(m_friendId, m_owner) : QString("p2p_%1_%2").arg(m_owner, m_friendId);
}

bool ChatSettings::isFriend() const
{
    return m_friend || m_isFriendThere.value_or(false);
}

bool ChatSettings::isBlacklisted() const
{
    // The user's change wins even when it is false; without one, a mark on either side is enough.
    return m_blacklistOverride.value_or(m_isBlacklistedHere.value_or(false) || m_isBlacklistedThere.value_or(false));
}

Profile ChatSettings::person() const
{
    // A friend row replaces the server's reply entirely, and the stored user row is merged only
    // into a stranger's profile. A stranger's remark is blanked below, even if the reply holds
    // one.
    Profile peer = m_friend ? profileOf(*m_friend) : Profile::fromJson(m_friendInfo);
    if (!m_friend && m_user)
        peer.merge(profileOf(*m_user), Profile::Source::fallback);
    // Only a friend has a remark.
    peer.remark = isFriend() ? m_remarkOverride.value_or(peer.remark.value_or(QString())) : QString();
    peer.userId = m_friendId;
    return peer;
}

QString ChatSettings::name() const
{
    return person().shownName(firstFilled({m_session.name, m_session.title, "未知用户"}));
}

QString ChatSettings::nickname() const
{
    return firstFilled({m_friend ? m_friend->nickname : QString(), person().nickname});
}

QString ChatSettings::avatar() const
{
    return firstFilled(
        {m_friend ? m_friend->headImage : QString(), m_session.headImage, m_session.avatar, person().avatar});
}

QString ChatSettings::rawRemark() const
{
    return m_remarkOverride.value_or(
        firstFilled({m_friend ? m_friend->remarkNickName : std::nullopt, Profile::fromJson(m_friendInfo).remark}));
}

QString ChatSettings::shownRemark() const
{
    // `setRemark` sends an emptied remark as the nickname; hiding equal texts here makes it look
    // empty again.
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
    // A number equal to the plain id counts as none, so the resolver is asked in both cases.
    return number.isEmpty() || number == m_friendId ? BeautifulMarkResolver::peek(m_friendId) : number;
}

bool ChatSettings::isLiang() const
{
    return checkIsLiang(m_friend ? Json(QJsonValue(m_friend->isBfType)) : m_friendInfo["isBfType"]);
}

int ChatSettings::vipLevel() const
{
    return std::clamp(person().vipLevel, 0, 3);
}

bool ChatSettings::isOfficial() const
{
    return isOfficialAccount(m_friendId, name());
}

QString ChatSettings::friendGroupName() const
{
    // 0 stands for no group. A friend without one, a stranger and an id missing from the list all
    // get the default name.
    const qint64 groupId = m_friend ? m_friend->groupId.value_or(0) : 0;
    for (const FriendGroupEntity& group : friendGroupsStreamProvider().get().get())
        if (groupId != 0 && group.groupId == groupId)
            return group.groupName;
    return "默认分组";
}

bool ChatSettings::isOn(FriendSwitch which) const
{
    const FriendSwitchPlace& place = placeOf(which);
    // `inSession` is null for a switch that has no place in the session. Where it is set but no
    // session is stored, the friend row answers instead, and with neither row the switch is off.
    const bool stored = place.inSession && !m_session.sessionId.isEmpty() ? m_session.*place.inSession
                                                                          : m_friend && (*m_friend).*place.inFriend;
    return m_switches[size_t(which)].shown.value_or(stored);
}

Task<> ChatSettings::setSwitch(FriendSwitch which, bool on)
{
    const auto index = size_t(which);
    // `before` may be none, and putting that back lets the stored value show again. `isTouched`
    // stays set even after a failure, so a reply still on its way to `loadData` does not move the
    // switch.
    const auto before = std::exchange(m_switches[index], {on, true}).shown;
    changed.publish();
    const SwitchTexts& texts = switchTexts[index];
    Task<> work = FriendSettingsService::instance().setSwitch(m_friendId, sessionId(), which, on);
    if (texts.on ? co_await ToastUtil::report(std::move(work), on ? texts.on : texts.off, texts.failed)
                 : co_await succeeds(work))
        co_return;
    if (!texts.on)
        ToastUtil::show(texts.failed);
    m_switches[index].shown = before;
    changed.publish();
}

Task<> ChatSettings::setRemark(QString remark)
{
    // An emptied field stands for the nickname; if that is empty too, nothing is sent.
    remark = firstFilled({remark.trimmed(), nickname()});
    const QString before = rawRemark();
    if (remark.isEmpty() || remark == before)
        co_return;
    m_remarkOverride = remark;
    changed.publish();
    Task<> work = FriendSettingsService::instance().setRemark(m_friendId, remark, before);
    const bool isDone = m_remarkFailure == RemarkFailure::withError
                            ? co_await ToastUtil::report(std::move(work), "备注修改成功", "修改备注失败: ")
                            : co_await succeeds(std::move(work));
    if (m_remarkFailure == RemarkFailure::alone)
        ToastUtil::show(isDone ? "备注修改成功" : "修改备注失败");
    if (isDone)
        co_return;
    m_remarkOverride = before;
    changed.publish();
}

Task<> ChatSettings::setBlacklisted(bool on)
{
    FriendSettingsService& service = FriendSettingsService::instance();
    if (co_await ToastUtil::report(on ? service.block(m_friendId, person()) : service.unblock(m_friendId),
                                   on ? "已加入黑名单" : "已移出黑名单", "操作失败: ")) {
        m_blacklistOverride = on;
        // Also keeps a `loadData` still under way from bringing in its older mark, as that fills
        // in only a missing value.
        m_isBlacklistedThere = false;
    }
    // Also puts back a switch that has moved by itself.
    changed.publish();
}

// Changes no field here: once the friend row vanishes from the store, the watch ends the
// friendship in this object.
Task<bool> ChatSettings::deleteFriend(bool clearChat)
{
    co_return co_await ToastUtil::report(FriendSettingsService::instance().deleteFriend(m_friendId, clearChat),
                                         "删除好友成功", "操作失败: ");
}

Task<> ChatSettings::clearHistory() const
{
    co_await ToastUtil::report(FriendSettingsService::instance().clearChat(m_friendId, sessionId()), "聊天记录已清空",
                               "清空失败: ");
}

} // namespace ondrel
