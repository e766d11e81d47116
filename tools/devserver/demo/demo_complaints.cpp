/*
 * Files three complaints by `me`: one resolved with result 1, one resolved with result 2, and a
 * recent one left open. Times are counted back in hours from a single reading of the clock, so
 * their distances stay exact.
 */
#include "core/common/clock.h"
#include "devserver/complaints.h"
#include "devserver/demo/demo.h"
#include "devserver/files.h"
#include "devserver/pictures.h"

namespace ondrel::devserver::demo {

void seedComplaints(Server& server)
{
    Complaints& complaints = server.state<Complaints>();
    const qint64 now = nowMs();
    const auto hoursAgo = [now](int hours) { return now - hours * 3'600'000LL; };
    const auto picture = [&server](int variant) {
        const QString url =
            publishPicture(server, "evidence.jpg", [variant] { return paintLandscape(variant, {900, 1200}); });
        return QJsonObject{{"originUrl", url}, {"thumbUrl", thumbnailUrl(url)}};
    };
    // Returns the id that resolve() needs afterwards. The target type comes from the first digit
    // alone: "10020" gives "1", and an id that starts with 2 gives "2".
    const auto file = [&](const QString& target, int type, const QString& content, QJsonArray images, int hours) {
        return complaints.add(
            me,
            QJsonObject{{"targetId", target},
                        {"targetType", target.startsWith(u"2") ? "2" : "1"},
                        {"targetName", target == QString::number(hikersGroup) ? "周末徒步群" : "陌生人"},
                        {"type", QString::number(type)},
                        {"content", content},
                        {"images", images}},
            hoursAgo(hours));
    };
    const qint64 spam = file("10020", 1, "反复加我好友并发送广告链接，拉黑后换号继续骚扰。", {picture(3)}, 200);
    // Filed 200 hours ago and answered 150 hours ago; the answer must have the smaller number to
    // come after the complaint.
    complaints.resolve(spam, 1, "经核实该用户存在骚扰行为，已限制其添加好友功能7天。", hoursAgo(150));
    const qint64 loan = file(QString::number(hikersGroup), 2, "群里有人冒充管理员收取活动押金。", {}, 120);
    complaints.resolve(loan, 2, "暂未发现足够证据，如有转账记录请补充后重新提交。", hoursAgo(100));
    file("10021", 2, "自称客服要求我提供验证码，并发来可疑的退款链接。", {picture(5), picture(6)}, 3);
}

} // namespace ondrel::devserver::demo
