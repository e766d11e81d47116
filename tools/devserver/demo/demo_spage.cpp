/*
 * Gives `me` five signed-in devices whose records differ in shape on purpose of variety: times
 * come as numbers, text or an object, and some fields are absent. A reader of the list has to cope
 * with each form.
 */
#include "devserver/demo/demo.h"
#include "devserver/devices.h"

namespace ondrel::devserver::demo {

void seedDevices(Server& server)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime lastWeek = now.addDays(-7);
    // Holds just the fields that all five share; times and addresses are added one by one below.
    const auto device = [&server](const char* brand, const char* code, bool trusted) {
        return QJsonObject{{"id", server.nextId()}, {"deviceBrand", brand}, {"deviceCode", code}, {"isTrust", trusted}};
    };
    QJsonObject iPhone = device("iPhone 15 Pro", "8F14E45FCEEA167A5A36DEDD4BEA2543", true);
    // In seconds, while the next device has milliseconds, a number about a thousand times larger.
    iPhone["lastLoginTime"] = now.addSecs(-2 * 3600).toSecsSinceEpoch();
    iPhone["lastLoginIp"] = "112.64.32.18";
    QJsonObject iPad = device("iPad Air", "C9F0F895FB98AB91", false);
    iPad["lastLoginTime"] = now.addDays(-1).toMSecsSinceEpoch();
    iPad["lastLoginIp"] = "112.64.32.18";
    QJsonObject mac = device("Apple MacBook Pro", "45C48CCE-2E2D-4FBD-B5B9-A1D3F3C1E7AB", true);
    // Local time as text, without an offset.
    mac["lastLoginTime"] = lastWeek.toString("yyyy-MM-ddTHH:mm:ss.zzz");
    mac["lastLoginIp"] = "61.152.201.7";
    QJsonObject windows = device("Windows PC", "D3D9446802A44259", false);
    // Split into its parts, with no seconds and no address beside it.
    windows["lastLoginTime"] =
        QJsonObject{{"year", 2024}, {"monthValue", 11}, {"dayOfMonth", 3}, {"hour", 21}, {"minute", 5}};
    QJsonObject browser = device("Web Browser", "", false);
    // Has no last sign-in at all, only a creation time, and its device code is empty.
    browser["createTime"] = "2024-06-18 08:30";
    browser["lastLoginIp"] = "183.192.9.77";
    // Replaces the whole list of `me`. The order is written by hand, since nothing here sorts it.
    server.state<Devices>().records[me] = {iPhone, iPad, mac, windows, browser};
}

} // namespace ondrel::devserver::demo
