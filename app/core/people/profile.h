#pragma once

#include "core/common/json.h"

namespace ondrel {

/// Closed and banned accounts can still be seen but not written to.
enum class AccountState { active, closed, banned };

/// A user as this client knows them. Every reader of a person goes through here, so that two screens never show one
/// answer under two names.
struct Profile {
    /// From any of the server's user, friend, member, sender or search objects, unwrapped from "data", "user" or
    /// "friend". The one place that knows the keys of a person.
    static Profile fromJson(const Json& object);
    /// The sender of a message, a pinned message or a notice, from its record or its extra: the sender's own keys come
    /// first.
    static Profile senderOf(const Json& record);

    /// The remark, else the shown name, else the nickname, else `fallback`.
    QString shownName(const QString& fallback = {}) const;
    /// The service's own accounts, which wear the official mark.
    bool isOfficial() const;
    /// "vip", "svip" or "zhizunvip"; empty below VIP.
    QString vipBadge() const;
    /// The premium number, else the user id: what stands after "ID: ".
    QString shownNumber() const;
    /// "已注销" or "已封禁"; empty for an active account.
    QString stateMark() const;

    /// How much of a person a source tells.
    enum class Source {
        /// Some fields, such as a message's sender: its empty texts and unknown values keep these.
        partial,
        /// The whole person, such as a friend row or the server's answer: its marks replace these too.
        whole,
        /// A second-hand view, such as a group's member list: it only fills what is unknown.
        fallback,
    };

    void merge(const Profile& newer, Source source = Source::partial);

    QString userId;
    QString nickname;
    QString showNickName;
    /// Absent where the answer says nothing of it; empty where the user removed it.
    std::optional<QString> remark;
    QString avatar;
    QString avatarFrame;
    /// 0 none, 1 VIP, 2 SVIP, 3 the top level.
    int vipLevel = 0;
    QString beautifulMark;
    /// Holds a premium number.
    bool isLiang = false;
    /// The service's own VIP and premium-number values as they came, which the stored rows keep.
    int vipStatus = 0;
    int isBfType = 0;
    std::optional<bool> online;
    std::optional<bool> busy;
    std::optional<QString> lastOfflineTime;
    std::optional<AccountState> state;
    QString signature;
    QString companyName;

    bool operator==(const Profile&) const = default;
};

/// The sides that a request, an invitation, a favourite or a notice names, each with keys of its own.
enum class Party { sender, receiver, inviter, invitee, actor, publisher };

/// One side of such a record: its own flat keys first ("sendNickName", "inviterName"), then its object ("sendUser",
/// "inviter"), which some records give as the bare name instead.
Profile partyOf(const Json& record, Party party);
/// Whether the record names that side by its flat keys at all, even with an empty name.
bool namesParty(const Json& record, Party party);
/// Whether an object without a type of its own names a person, as a user's card does.
bool namesPerson(const Json& object);

/// The rule of the official mark, for a row that knows only an id and a name. A name alone is not enough: anybody can
/// choose it, so only the service's own numbered accounts wear the mark by their name.
bool isOfficialAccount(const QString& userId, const QString& shownName);

/// The title of one of the service's numbered accounts before anything is known of it; empty for any other id.
QString officialTitle(const QString& userId);

/// The type of a VIP level's badge: "zhizunvip" for 3, "svip" for 2, "vip" for any other level above 0; empty below.
QString vipBadgeOf(int vipLevel);

/// The VIP level of a server's status word or number, else of the level's name.
int parseVipStatus(const Json& status, const Json& levelName = {});

/// Whether a server's value says that the user holds a premium number.
bool checkIsLiang(const Json& value);

/// The first of the texts that is not empty.
QString firstFilled(std::initializer_list<QString> texts);

} // namespace ondrel
