/*
 * Gives `me` a set of bought goods: eight decorations, two of each type, and seven numbers of
 * three kinds. Each decoration goes into the shop's stock as well as the list of owned things,
 * while an owned number is one stock entry that carries its owner. The pendant in use is also
 * written to the profile of `me`. Last comes a group that `me` has quit.
 */
#include "core/common/clock.h"
#include "devserver/demo/demo.h"
#include "devserver/files.h"
#include "devserver/mall_shop.h"
#include "devserver/pictures.h"
#include "devserver/world/world.h"

#include <QPainter>
#include <QPainterPath>

namespace ondrel::devserver::demo {

namespace {

constexpr qint64 dayMs = 24 * 3'600'000LL;

/// A ring of dots that lies around an avatar.
QImage paintPendant(QRgb color)
{
    // The dots reach 149 from the centre, 140 plus their radius of 9, and so fit within the half
    // side of 156.
    constexpr int side = 312;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(side / 2.0, side / 2.0);
    painter.setPen(QPen(QColor::fromRgb(color), 10));
    painter.drawEllipse(centre, 136, 136);
    painter.setPen(Qt::NoPen);
    for (int dot = 0; dot < 16; ++dot) {
        // Saving and restoring keeps the turns from adding up, so dot 4 sits at 90 degrees and the
        // 16 dots close the circle.
        painter.save();
        painter.translate(centre);
        painter.rotate(dot * 22.5);
        painter.setBrush(QColor::fromRgb(dot % 2 ? 0xffffffff : color));
        painter.drawEllipse(QPointF(0, -140), 9, 9);
        painter.restore();
    }
    return image;
}

/// A rounded skin with a tail, which the chat stretches behind a message.
QImage paintBubble(QRgb from, QRgb to)
{
    QImage image(120, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 120, 80);
    fill.setColorAt(0, QColor::fromRgb(from));
    fill.setColorAt(1, QColor::fromRgb(to));
    QPainterPath shape;
    shape.addRoundedRect(QRectF(8, 4, 108, 72), 22, 22);
    painter.fillPath(shape, fill);
    painter.setBrush(QColor::fromRgb(0xffffffff));
    // Set after the body is filled, so that only the highlight is half transparent.
    painter.setOpacity(0.5);
    painter.drawEllipse(QPointF(96, 18), 6, 6);
    return image;
}

// One row describes both the decoration in the shop and its purchase; `enabled` belongs to the
// purchase.
struct OwnedLook {
    int type;
    int vipLevel;
    const char* title;
    qint64 cents;
    bool enabled;
};

} // namespace

void seedMallOwned(Server& server)
{
    MallShop& shop = server.state<MallShop>();
    World& world = server.state<World>();
    const qint64 now = nowMs();

    // Decorations of every kind that `me` bought, the pendant in use.
    const auto pictureOf = [&server](const OwnedLook& look, int variant) {
        // The variant is 0 or 1 and picks one of two looks within a type. The offsets 20 and 30
        // below shift it to other landscapes and avatars.
        switch (look.type) {
        case 1:
            return publishPicture(server, "pendant.png",
                                  [variant] { return paintPendant(variant ? 0xff7c5cff : 0xffffb020); });
        case 2:
            return publishPicture(server, "chat_background.jpg",
                                  [variant] { return paintLandscape(20 + variant, {720, 1280}); });
        case 3:
            return publishPicture(server, "bubble.png", [variant] {
                return variant ? paintBubble(0xff47c7ff, 0xff3877ff) : paintBubble(0xffffb3c7, 0xffff6f91);
            });
        default: return publishPicture(server, "portrait.png", [variant] { return paintAvatar(30 + variant); });
        }
    };
    // Both rows of a type stand together and begin at an even place, so they get variants 0 and 1.
    // Only a pendant may be enabled, because the loop writes the file of any enabled row to the
    // avatar accessory.
    const OwnedLook looks[] = {
        {1, 1, "星光环", 600, true},    {1, 2, "紫晶之环", 1200, false}, {2, 1, "山间晨雾", 500, false},
        {2, 2, "海上黄昏", 900, false}, {3, 1, "樱花气泡", 300, false},  {3, 2, "深海气泡", 800, false},
        {4, 1, "阳光少年", 800, false}, {4, 3, "星际旅人", 1800, false},
    };
    int variant = 0;
    for (const OwnedLook& look : looks) {
        const qint64 id = shop.nextId();
        // The increment here also moves the purchase date below: the first row was bought one day
        // ago and the last eight.
        const QString fileUrl = pictureOf(look, variant++ % 2);
        shop.decorations.append({id, look.type, look.vipLevel, look.title, look.cents, fileUrl});
        // The purchase has an id of its own and points to the decoration through `id`.
        shop.owned.append({shop.nextId(), me, id, look.enabled, now - variant * dayMs});
        if (look.enabled)
            server.accounts().at(me).profile["avatarAccessory"] = fileUrl;
    }

    // Numbers of every kind: the personal one that `me` shows, the hikers' group number, and spare ones.
    const auto own = [&](int beType, const char* mark, int daysAgo, qint64 usedOn = 0, bool inUse = false) {
        // `usedOn` holds the id of the group that wears the number, with 0 for none, while `inUse`
        // marks the personal number shown.
        shop.numbers.append({.id = shop.nextId(),
                             .beType = beType,
                             .group = "我的靓号",
                             .mark = mark,
                             .cents = 88800,
                             .owner = me,
                             .boughtAt = now - daysAgo * dayMs,
                             .usedOn = usedOn,
                             .inUse = inUse});
    };
    own(0, "666888", 120, 0, true);
    own(0, "258258", 12);
    // The same mark is set on the hikers' group in seedGroupSettings, so the two must change
    // together.
    own(1, "888666", 90, hikersGroup);
    own(1, "168168", 30);
    own(1, "99988", 2);
    own(2, "10086100", 45);
    own(2, "77777", 5);

    // A group that `me` created and has left: it can wear no number.
    Group& reunion = world.createGroup("老同学聚会", me, {chen, xu}, reunionGroup);
    reunion.members[me].quit = true;
}

} // namespace ondrel::devserver::demo
