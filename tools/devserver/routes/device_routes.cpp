/*
 * Remembers the devices each user has signed in with, the latest first, and lets the user list and
 * delete them. signedIn moves a known device to the front or adds a new one, matching by
 * "deviceCode", while the delete route matches by the record's "id".
 */
#include "devserver/devices.h"
#include "devserver/sign_in.h"

namespace ondrel::devserver {

void Devices::signedIn(Server& server, UserId user, const Json& body)
{
    const QString code = body["deviceCode"].text();
    if (code.isEmpty())
        return;
    QJsonArray& list = records[user];
    // This new id stays only when the code is not found below; a known device keeps its old one.
    QJsonObject record{{"id", server.nextId()}, {"deviceCode", code}};
    for (qsizetype index = 0; index < list.size(); ++index) {
        if (Json(list[index])["deviceCode"].text() == code) {
            // Taking the old record out keeps the prepend below from listing the device twice. The
            // removal shifts the later indexes, so the loop ends here.
            record = list.takeAt(index).toObject();
            break;
        }
    }
    record["deviceBrand"] = body["deviceBrand"].text("未知设备");
    // Worked out anew at each sign-in, so the record shows the trust as it was then.
    record["isTrust"] = server.state<SignIn>().trustedDevices.contains({user, code});
    record["lastLoginIp"] = "127.0.0.1";
    record["lastLoginTime"] = QDateTime::currentMSecsSinceEpoch();
    list.prepend(record);
}

QJsonObject Devices::save() const
{
    QJsonObject saved;
    for (const auto& [user, list] : records)
        saved[QString::number(user)] = list;
    return saved;
}

void Devices::load(const Json& saved)
{
    records.clear();
    const QJsonObject object = saved.object();
    for (auto entry = object.begin(); entry != object.end(); ++entry)
        records[entry.key().toLongLong()] = entry.value().toArray();
}

void addDeviceRoutes(Server& server)
{
    Devices& devices = server.state<Devices>();
    server.get("/userDevice/list", [&devices](const Request& request) { return devices.records[request.userId]; });
    server.remove("/userDevice/delete", [&devices](const Request& request) {
        const QString id = request.query["id"].text();
        QJsonArray& list = devices.records[request.userId];
        for (qsizetype index = 0; index < list.size(); ++index)
            if (Json(list[index])["id"].text() == id)
                return list.removeAt(index);
        throw Refusal("设备不存在");
    });
}

} // namespace ondrel::devserver
