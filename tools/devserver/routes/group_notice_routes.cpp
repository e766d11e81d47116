/*
 * Lets a group's owner and managers publish, pin and delete its notices. The handlers edit the
 * notice array held in the group and then call `settle`, which brings the pins and the group's own
 * notice text back in line with the array. A change to the array that isn't followed by `settle`
 * would leave the members with an outdated text.
 */
#include "devserver/routes/routes.h"
#include "devserver/world/world.h"

namespace ondrel::devserver {

namespace {

Group& ledGroup(World& world, const Request& request, qint64 groupId)
{
    Group& group = world.groupOf(request.userId, groupId);
    if (!group.isLedBy(request.userId))
        throw Refusal("只有群主和管理员可以管理群公告");
    return group;
}

// The iterator points into the group's own array, so callers can write or erase through it. It
// must be used before anything else is added to or removed from that array.
QJsonArray::iterator noticeOf(Group& group, qint64 noticeId)
{
    const auto found = std::ranges::find_if(
        group.notices, [noticeId](const QJsonValue& notice) { return Json(notice)["id"].integer() == noticeId; });
    if (found == group.notices.end())
        throw Refusal("公告不存在");
    return found;
}

/// At most one notice is pinned; the group's own `notice` is the pinned one, else the newest.
void settle(World& world, Group& group, qint64 pinnedId)
{
    // The walk relies on the newest notice coming first. For notices C, B, A with B pinned, C
    // fills `shown` because it is still empty, B replaces it, and A no longer can. With none
    // pinned, C stays.
    QString shown;
    for (auto notice = group.notices.begin(); notice != group.notices.end(); ++notice) {
        QJsonObject each = notice->toObject();
        // With a `pinnedId` of 0 the pins are left as they are; any other id pins that notice and
        // unpins the rest in the same pass.
        if (pinnedId != 0)
            each["isTop"] = each.value("id").toInteger() == pinnedId;
        if (each.value("isTop").toBool() || shown.isEmpty())
            shown = each.value("content").toString();
        *notice = each;
    }
    world.changeGroup(group, {{"notice", shown}});
}

} // namespace

void addGroupNoticeRoutes(Server& server)
{
    World& world = server.state<World>();
    server.post("/group/notice/publish", [&world](const Request& request) {
        Group& group = ledGroup(world, request, request.required("groupId").integer());
        const QString content = request.required("content").text().trimmed();
        if (content.isEmpty())
            throw Refusal("公告内容不能为空");
        world.postNotice(group, request.userId, content);
        // `postNotice` puts the new notice at the front, so it is picked up there to receive its
        // flags.
        QJsonObject notice = group.notices.first().toObject();
        notice["isAtAll"] = request.param("isAtAll").flag();
        notice["isTop"] = false;
        group.notices[0] = notice;
        // Without isTop the call passes 0, so an older pinned notice keeps its pin and stays the
        // group's text.
        settle(world, group, request.param("isTop").flag() ? notice.value("id").toInteger() : 0);
        return group.notices.first();
    });
    server.put("/group/notice/top", [&world](const Request& request) {
        Group& group = ledGroup(world, request, request.required("groupId").integer());
        const auto notice = noticeOf(group, request.required("noticeId").integer());
        if (request.required("isTop").flag())
            return settle(world, group, notice->toObject().value("id").toInteger());
        // Array elements are values, so the notice is copied, changed and written back. The pin
        // has to be cleared before `settle`, which would otherwise find it and show this notice
        // again.
        QJsonObject unpinned = notice->toObject();
        unpinned["isTop"] = false;
        *notice = unpinned;
        settle(world, group, 0);
    });
    server.remove("/group/notice/delete/{groupId}/{noticeId}", [&world](const Request& request) {
        Group& group = ledGroup(world, request, request.idArg());
        // If the pinned notice is erased, `settle` falls back to the newest one that remains.
        group.notices.erase(noticeOf(group, request.idArg(1)));
        settle(world, group, 0);
    });
}

} // namespace ondrel::devserver
