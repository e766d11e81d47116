/*
 * Holds one real-name record per user and carries it through its status: 1 on submission, then 2
 * or 3 on review. setStatus writes the number both to the record and to the account's profile, so
 * the two change together. The submit route checks the whole body before it stores anything.
 */
#include "devserver/real_names.h"

#include <QDateTime>
#include <QRegularExpression>

namespace ondrel::devserver {

void RealNames::submit(UserId user, QJsonObject record)
{
    record["authTime"] = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");
    record.remove("failReason");
    // The new record replaces the former one whole, so nothing of an earlier review stays in it.
    m_records[user] = record;
    setStatus(user, 1);
}

void RealNames::review(UserId user, bool passed, const QString& failReason)
{
    QJsonObject& record = m_records[user];
    if (!passed)
        record["failReason"] = failReason;
    setStatus(user, passed ? 2 : 3);
}

std::optional<QJsonObject> RealNames::of(UserId user) const
{
    const auto found = m_records.find(user);
    return found == m_records.end() ? std::nullopt : std::optional(found->second);
}

void RealNames::setStatus(UserId user, int status)
{
    m_records[user]["authStatus"] = status;
    // The profile tells the Me tab and the security menu.
    m_server.accounts().at(user).profile["authStatus"] = status;
}

QJsonObject RealNames::save() const
{
    QJsonObject saved;
    // JSON keys are text, so the user id is written in decimal and load turns it back into a
    // number.
    for (const auto& [user, record] : m_records)
        saved[QString::number(user)] = record;
    return saved;
}

void RealNames::load(const Json& saved)
{
    m_records.clear();
    for (const QString& user : saved.value().toObject().keys())
        m_records[user.toLongLong()] = saved[user].value().toObject();
}

namespace {

QJsonObject submission(const Request& request)
{
    // Accepts 15 digits, 18 digits, or 17 digits followed by x or X; 16 digits fail.
    static const QRegularExpression idNumber("^(\\d{15}|\\d{18}|\\d{17}[\\dXx])$");
    QJsonObject record;
    for (const char* key : {"realName", "idCardNumber", "idCardFront", "idCardBack"}) {
        // Trimming comes first, so a value of blanks alone is refused, and the trimmed text is
        // what gets stored.
        const QString value = request.body[key].text().trimmed();
        if (value.isEmpty())
            throw Refusal("请填写完整的实名信息");
        record[key] = value;
    }
    if (!idNumber.match(record["idCardNumber"].toString()).hasMatch())
        throw Refusal("身份证号码格式不正确");
    return record;
}

} // namespace

void addRealNameRoutes(Server& server)
{
    // No record yet answers an envelope without data.
    server.get("/realname/auth/info", [&server](const Request& request) -> QJsonValue {
        const auto record = server.state<RealNames>().of(request.userId);
        return record ? QJsonValue(*record) : QJsonValue();
    });
    server.post("/realname/auth/submit", [&server](const Request& request) {
        RealNames& names = server.state<RealNames>();
        // Only status 2 closes the record; a pending or rejected one may be submitted again.
        if (const auto record = names.of(request.userId); record && (*record)["authStatus"].toInt() == 2)
            throw Refusal("已通过实名认证");
        names.submit(request.userId, submission(request));
    });
}

} // namespace ondrel::devserver
