/*
 * Shows users the numbers and decorations they own and lets them put these to use. A group number
 * is tied to a group through `usedOn` and copied into the group's fields; a decoration is switched
 * on in the shop and its file is written to the user's profile. Each pair has to change together,
 * or the lists would disagree with what others see. The custom avatar replaces the user's own
 * picture, so that picture is kept in a separate state until he returns to the default.
 */
#include "core/common/clock.h"
#include "devserver/mall_shop.h"
#include "devserver/money_book.h"
#include "devserver/pictures.h"
#include "devserver/world/world.h"

namespace ondrel::devserver {

namespace {

// The LL makes the whole product 64-bit; its 31,536,000,000 ms wouldn't fit into 32 bits.
constexpr qint64 yearMs = 365LL * 24 * 3'600'000;
constexpr int groupKind = 1;

/// The profile key that each kind of decoration is worn by.
const char* profileKeyOf(int type)
{
    // An unknown kind is refused, so no unexpected key gets into a profile.
    switch (type) {
    case 1: return "avatarAccessory";
    case 2: return "chatBackground";
    case 3: return "chatBubble";
    case 4: return "headImage";
    }
    throw Refusal("参数错误");
}

/// The own picture of each user who wears a custom avatar, which the default brings back.
struct OwnHeadImages {
    static constexpr char keptAs[] = "ownHeadImages";

    QJsonObject save() const { return pictures; }
    void load(const Json& saved) { pictures = saved.object(); }

    QJsonObject pictures;
};

QJsonObject ownedNumberJson(World& world, const MallShop::Number& number)
{
    // A personal number is the user's for good; a group's or a meeting's runs for a year.
    const bool lasts = number.beType == 0 || number.boughtAt == 0;
    // The kinds keep their use in different places: a group's number is in use when `usedOn` names
    // a group, the others when their flag is set.
    const bool inUse = number.beType == groupKind ? number.usedOn != 0 : number.inUse;
    QJsonObject object{{"id", number.id},          {"beId", number.id},
                       {"beSn", number.mark},      {"beautifulMark", number.mark},
                       {"beType", number.beType},  {"useStatus", inUse ? 1 : 0},
                       {"groupName", number.group}};
    if (!lasts)
        object["expTime"] = isoTime(number.boughtAt + yearMs);
    // While the number is on a known group, groupName is overwritten with the name of that group;
    // otherwise it stays the heading under which the number was sold.
    if (number.beType == groupKind && world.groups().contains(number.usedOn)) {
        object["groupId"] = number.usedOn;
        object["groupName"] = world.groups().at(number.usedOn).fields["name"];
    }
    return object;
}

QJsonObject ownedDecorationJson(const MallShop::Owned& owned, const MallShop::Decoration& decoration)
{
    return {{"id", owned.id},
            {"decorationId", decoration.id},
            {"title", decoration.title},
            {"fileUrl", decoration.fileUrl},
            {"type", decoration.type},
            {"isEnable", owned.enabled},
            {"createTime", isoTime(owned.boughtAt)}};
}

/// Switches off the user's decorations of a kind, except `keep`.
void enableOnly(MallShop& shop, UserId user, int type, qint64 keep)
{
    // Decorations of other kinds keep their state, so a bubble and a background can be on
    // together. `keep` is the id of the owned record, not of the decoration, and with 0 the
    // default route has no record in mind to keep.
    for (MallShop::Owned& owned : shop.owned) {
        const MallShop::Decoration* decoration = shop.decoration(owned.decoration);
        if (owned.owner == user && decoration && decoration->type == type)
            owned.enabled = owned.id == keep;
    }
}

void wear(Server& server, UserId user, int type, const QString& fileUrl)
{
    QJsonObject& profile = server.accounts().at(user).profile;
    // Looked up before any change, so an unknown kind leaves the profile and the saved picture
    // untouched.
    const char* key = profileKeyOf(type);
    QJsonObject& own = server.state<OwnHeadImages>().pictures;
    const QString id = QString::number(user);
    if (!fileUrl.isEmpty()) {
        // Saved only for the first custom avatar. Going from his own picture P to avatar A and
        // then to B, the user has P saved at A; without the test, B would overwrite it with A and
        // P would be lost.
        if (type == 4 && !own.contains(id))
            own[id] = profile.value(key);
        profile[key] = fileUrl;
    } else if (type != 4) {
        profile.remove(key);
    } else if (own.contains(id)) {
        // `take` also removes the entry, so the next custom avatar saves the picture of that time.
        // With no entry, the picture is the user's own already and nothing changes.
        profile[key] = own.take(id);
    }
}

void putOnGroup(World& world, MallShop::Number& number, Group& group)
{
    // A number serves one group at a time: moving it from group 10 to group 20 first clears the
    // mark of 10. The same group again, or one that is gone, needs no clearing.
    if (number.usedOn != 0 && number.usedOn != group.id && world.groups().contains(number.usedOn))
        world.changeGroup(world.group(number.usedOn), {{"beautifulMark", ""}, {"isBfType", 0}});
    number.usedOn = group.id;
    world.changeGroup(group, {{"beautifulMark", number.mark}, {"isBfType", 1}});
}

} // namespace

void addMallOwnedRoutes(Server& server)
{
    World& world = server.state<World>();
    server.get("/goodsOrder/owned/beautiful", [&server, &world](const Request& request) {
        const qint64 beType = request.required("beType").integer(-1);
        QJsonArray owned;
        for (const MallShop::Number& number : server.state<MallShop>().numbers)
            if (number.owner == request.userId && number.beType == beType)
                owned.append(ownedNumberJson(world, number));
        return owned;
    });
    server.post("/goodsOrder/use/group", [&server, &world](const Request& request) {
        MallShop::Number* number = server.state<MallShop>().number(request.required("beautifulId").integer());
        if (!number || number->owner != request.userId || number->beType != groupKind)
            throw Refusal("靓号不存在");
        Group& group = world.group(request.required("groupId").integer());
        // Ownership alone isn't enough, because disbanding a group marks its members as quit
        // without taking the owner out of the group's record.
        if (group.owner != request.userId || !group.has(request.userId))
            throw Refusal("只能为自己创建的群更换靓号");
        // The group's number before this one is free again.
        for (MallShop::Number& other : server.state<MallShop>().numbers)
            if (other.usedOn == group.id && other.id != number->id)
                other.usedOn = 0;
        putOnGroup(world, *number, group);
        return QJsonObject{{"groupId", group.id}, {"beautifulMark", number->mark}};
    });

    server.get("/userDecoration/list", [&server](const Request& request) {
        // The user id in the query must be the caller's own, so nobody can list what another user
        // has bought.
        if (request.required("userId").integer() != request.userId)
            throw Refusal("无权查看");
        const qint64 type = request.required("type").integer();
        MallShop& shop = server.state<MallShop>();
        QJsonArray list;
        for (const MallShop::Owned& owned : shop.owned)
            if (const MallShop::Decoration* decoration = shop.decoration(owned.decoration);
                owned.owner == request.userId && decoration && decoration->type == type)
                list.append(ownedDecorationJson(owned, *decoration));
        return list;
    });
    server.put("/userDecoration/setDecoration", [&server](const Request& request) {
        MallShop& shop = server.state<MallShop>();
        const qint64 id = request.required("userDecorationId").integer();
        const auto found = std::ranges::find(shop.owned, id, &MallShop::Owned::id);
        const MallShop::Decoration* decoration =
            found == shop.owned.end() ? nullptr : shop.decoration(found->decoration);
        // `decoration` is null when the record wasn't found, and it is tested first, so `found`
        // isn't dereferenced at the end of the list.
        if (!decoration || found->owner != request.userId)
            throw Refusal("装扮不存在");
        enableOnly(shop, request.userId, decoration->type, id);
        wear(server, request.userId, decoration->type, decoration->fileUrl);
        return ownedDecorationJson(*found, *decoration);
    });
    server.put("/userDecoration/setDefault", [&server](const Request& request) {
        const int type = int(request.required("type").integer());
        enableOnly(server.state<MallShop>(), request.userId, type, 0);
        // The empty file address is what tells `wear` to go back to the default.
        wear(server, request.userId, type, {});
    });

    // The picture of the sample meetings, on the storage host.
    const auto meeting = std::make_shared<QByteArray>();
    server.get(
        "/samples/meeting.png",
        [meeting](const Request&) {
            // Painted on the first request and then kept. The shared pointer is captured by value,
            // so the bytes outlive this function and later requests reuse them.
            if (meeting->isEmpty())
                *meeting = encodePicture(paintEmblem(7, 192));
            return Response{.body = *meeting, .contentType = "image/png"};
        },
        Access::Anyone);
}

} // namespace ondrel::devserver
