/*
 * Holds the devserver's users and the tokens of their sessions in memory. An account is completed
 * with default profile values when it is added, sign-ins and refreshes hand out pairs of tokens,
 * and a request's access token is traced back to its user. Saving and loading turn all this into
 * JSON and back, with loading going through the same add() as new accounts.
 */
#include "devserver/accounts.h"

#include "core/common/clock.h"
#include "core/network/body_cipher.h"

namespace ondrel::devserver {

namespace {

QString newToken(const char* kind)
{
    // 16 random bytes give 32 hex digits after the prefix.
    return kind + QString::fromLatin1(BodyCipher::randomBytes(16).toHex());
}

QJsonObject defaultProfile(const Account& account)
{
    // Without a phone number the id serves as user name. The invitation code is derived from the
    // id and is therefore the same on each run: 10001 gives 2,079,197,919, which is "YDWFDR" in
    // base 36.
    return {
        {"id", account.id},
        {"userName", account.phone.isEmpty() ? QString::number(account.id) : account.phone},
        {"phone", maskedPhone(account.phone)},
        {"nickName", "用户" + QString::number(account.id)},
        {"headImage", ""},
        {"headImageThumb", account.headImage()},
        {"signature", ""},
        {"background", ""},
        {"sex", 0},
        {"memberLevel", 0},
        {"vipStatus", 0},
        {"isBfType", 0},
        {"hasPayPassword", false},
        {"authStatus", 0},
        {"inviteCode", QString::number(2'000'000'000LL + account.id * 7919, 36).toUpper().right(6)},
        // The account's settings, as a new account starts.
        {"isManualApprove", true},
        {"searchAllowType", 3},
        {"posterVisibleRange", 0},
        {"allowStrangerViewRecentTen", false},
        {"forbidRtcCall", false},
        {"showReadReceipt", true},
        {"forbidGroupInvite", false},
        {"isEnableBusy", false},
        {"autoReplyContent", ""},
        {"friendAddSourceMask", "1,2,3,4"},
    };
}

} // namespace

QString maskedPhone(const QString& phone)
{
    return phone.size() == 11 ? QString(phone).replace(3, 4, "****") : phone;
}

Account& Accounts::add(Account account)
{
    // One above the highest id, never below firstId: after 10001 and 10005 comes 10006, and the
    // gap stays open.
    if (account.id == 0)
        account.id = m_accounts.empty() ? firstId : std::max(firstId, m_accounts.rbegin()->first + 1);
    // The id must be settled by now, since several defaults are made from it. Values that the
    // caller has set win over the defaults.
    const QJsonObject defaults = defaultProfile(account);
    for (auto entry = defaults.begin(); entry != defaults.end(); ++entry)
        if (!account.profile.contains(entry.key()))
            account.profile.insert(entry.key(), entry.value());
    // An account with the same id is replaced. A std::map does not move its entries, so references
    // to others survive later additions.
    return m_accounts[account.id] = account;
}

Account* Accounts::find(UserId id)
{
    const auto found = m_accounts.find(id);
    return found == m_accounts.end() ? nullptr : &found->second;
}

Account* Accounts::findByLogin(const QString& login)
{
    // Accounts without a phone number have an empty one, so an empty login would match the first
    // of them if it were not ruled out.
    for (auto& [id, account] : m_accounts)
        if (!login.isEmpty() && (account.phone == login || account.profile.value("userName") == login))
            return &account;
    return nullptr;
}

Account& Accounts::at(UserId id)
{
    if (Account* account = find(id))
        return *account;
    throw Refusal("用户不存在");
}

Tokens Accounts::issueTokens(UserId id)
{
    // Earlier tokens stay as they are, so a user can have several sessions at once.
    const Tokens tokens{newToken("access-"), newToken("refresh-")};
    m_accessTokens.insert(tokens.accessToken, {id, nowMs() + m_tokenLifetime.count()});
    m_refreshTokens.insert(tokens.refreshToken, id);
    return tokens;
}

std::optional<Tokens> Accounts::refresh(const QString& refreshToken)
{
    // take() removes the token as it reads it, which makes it work once, and gives 0 for an
    // unknown one.
    const UserId holder = m_refreshTokens.take(refreshToken);
    return holder ? std::optional(issueTokens(holder)) : std::nullopt;
}

UserId Accounts::holderOf(const QString& accessToken) const
{
    // An unknown token yields an empty Grant whose expiry is 0, long past, so it needs no case of
    // its own.
    const Grant grant = m_accessTokens.value(accessToken);
    return nowMs() < grant.expiresAt ? grant.holder : 0;
}

void Accounts::revokeTokens(UserId id)
{
    m_accessTokens.removeIf([id](QHash<QString, Grant>::iterator token) { return token->holder == id; });
    m_refreshTokens.removeIf([id](QHash<QString, UserId>::iterator token) { return *token == id; });
}

QJsonObject Accounts::save() const
{
    QJsonArray accounts;
    for (const auto& [id, account] : m_accounts)
        accounts.append(QJsonObject{
            {"id", id}, {"phone", account.phone}, {"password", account.password}, {"profile", account.profile}});
    QJsonObject access;
    for (auto grant = m_accessTokens.begin(); grant != m_accessTokens.end(); ++grant)
        access[grant.key()] = QJsonObject{{"holder", grant->holder}, {"expiresAt", grant->expiresAt}};
    QJsonObject refresh;
    for (auto token = m_refreshTokens.begin(); token != m_refreshTokens.end(); ++token)
        refresh[token.key()] = *token;
    // The token lifetime is not part of the state; after a load the one set on this object goes
    // on.
    return {{"accounts", accounts}, {"accessTokens", access}, {"refreshTokens", refresh}};
}

void Accounts::load(const Json& saved)
{
    m_accounts.clear();
    for (const Json& account : saved["accounts"].items())
        add({account["id"].integer(), account["phone"].text(), account["password"].text(),
             account["profile"].object()});
    m_accessTokens.clear();
    const QJsonObject access = saved["accessTokens"].object();
    // The expiry is a point in time and not a remaining span, so tokens also age while no server
    // runs.
    for (auto grant = access.begin(); grant != access.end(); ++grant)
        m_accessTokens.insert(grant.key(), {Json(*grant)["holder"].integer(), Json(*grant)["expiresAt"].integer()});
    m_refreshTokens.clear();
    const QJsonObject refresh = saved["refreshTokens"].object();
    for (auto token = refresh.begin(); token != refresh.end(); ++token)
        m_refreshTokens.insert(token.key(), Json(*token).integer());
}

} // namespace ondrel::devserver
