/*
 * Sells decorations: one route lists those of a kind and level page by page, the other takes a
 * purchase. Both work on the server's MallShop, where a purchase adds an Owned record that links
 * the buyer to the decoration. The sample portrait is painted and published once, when the routes
 * are added.
 */
#include "core/common/clock.h"
#include "devserver/checkout.h"
#include "devserver/files.h"
#include "devserver/mall_shop.h"
#include "devserver/pictures.h"

namespace ondrel::devserver {

namespace {

QJsonObject onSale(const MallShop::Decoration& decoration)
{
    // Prices are kept in whole cents and divided only for display: 1250 cents are shown as 12.5.
    return {{"id", decoration.id},           {"title", decoration.title}, {"price", double(decoration.cents) / 100},
            {"fileUrl", decoration.fileUrl}, {"type", decoration.type},   {"vipLevel", decoration.vipLevel}};
}

} // namespace

void addMallDecorationRoutes(Server& server)
{
    MallShop& shop = server.state<MallShop>();
    // The portrait that the mall dresses up, at a fixed address of the storage host.
    publishAt(server, "/mall/sample_portrait.png", encodePicture(paintAvatar(3, 240)));

    server.get("/decoration/page", [&shop](const Request& request) {
        const qint64 type = request.required("type").integer();
        const qint64 level = request.required("vipLevel").integer();
        // The limits keep the offset below from going negative: a pageNo of -2 counts as 1, and a
        // pageSize of 0 as 1.
        const qint64 size = std::clamp<qint64>(request.param("pageSize").integer(20), 1, 100);
        const qint64 pageNo = std::max<qint64>(request.param("pageNo").integer(1), 1);
        QList<QJsonObject> all;
        for (const MallShop::Decoration& decoration : std::as_const(shop.decorations))
            if (decoration.type == type && decoration.vipLevel == level)
                all.append(onSale(decoration));
        QJsonArray records;
        // The total counts all matches, not just this page. With 45 matches and a size of 20, page
        // 3 starts at index 40 and holds 5 records.
        for (const QJsonObject& record : all.mid((pageNo - 1) * size, size))
            records.append(record);
        return QJsonObject{{"records", records}, {"total", all.size()}, {"current", pageNo}, {"size", size}};
    });

    // The goods, then what the buyer has, then the payment: a refusal debits nothing.
    server.post("/goodsOrder/purchase", [&server, &shop](const Request& request) {
        const MallShop::Decoration* goods = shop.decoration(request.required("id").integer());
        if (!goods)
            throw Refusal("商品不存在");
        const qint64 id = goods->id;
        // Has to run before `checkout`, or the buyer would pay again for something he already has.
        if (std::ranges::any_of(shop.owned,
                                [&](const auto& one) { return one.owner == request.userId && one.decoration == id; }))
            throw Refusal("已拥有该装扮");
        checkout(server, request, goods->cents, BillKind::Decoration);
        // The record is made after the payment, and starts out not enabled: buying a decoration
        // doesn't put it on. Its own id differs from the decoration's, and both are returned.
        const MallShop::Owned record{shop.nextId(), request.userId, id, false, nowMs()};
        shop.owned.append(record);
        return QJsonObject{{"id", record.id}, {"decorationId", id}, {"title", goods->title}, {"type", goods->type}};
    });
}

} // namespace ondrel::devserver
