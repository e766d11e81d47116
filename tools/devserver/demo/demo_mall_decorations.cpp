/*
 * Stocks the mall with 288 decorations: four types, three levels and 24 of each. For every one a
 * title, a price and a file are worked out from type, level and index alone, so each run gives the
 * same goods. Pendants are Lottie animations put together as text from groups and layers, while
 * the other three types are painted pictures.
 */
#include "devserver/demo/demo.h"
#include "devserver/files.h"
#include "devserver/mall_shop.h"
#include "devserver/pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace ondrel::devserver::demo {

namespace {

constexpr int perKindAndLevel = 24;
constexpr int frames = 40;

// Lottie wants each channel as a fraction from 0 to 1, so the 0 to 255 values would not do.
QString color(const QColor& color)
{
    return QString("[%1,%2,%3,1]").arg(color.redF()).arg(color.greenF()).arg(color.blueF());
}

// The rotation comes as ready JSON, so it can be fixed or animated. The group turns about its own
// origin, since both position and anchor are 0,0.
QString groupOf(const QString& items, const QString& rotation)
{
    return QString(R"({"ty":"gr","it":[%1,{"ty":"tr","p":{"a":0,"k":[0,0]},"a":{"a":0,"k":[0,0]},)"
                   R"("s":{"a":0,"k":[100,100]},"r":%2,"o":{"a":0,"k":100}}]})")
        .arg(items, rotation);
}

// For a rotation that stands still, in degrees.
QString groupOf(const QString& items, double rotation = 0)
{
    return groupOf(items, QString(R"({"a":0,"k":%1})").arg(rotation));
}

// Moves the origin to 100,100, the middle of the 200 by 200 canvas, so shapes are laid out around
// 0,0. The shapes are filled in last, so their text is not searched for place markers.
QString layerOf(int index, const QString& shapes)
{
    return QString(R"({"ty":4,"ind":%1,"ip":0,"op":%2,"st":0,"ks":{"o":{"a":0,"k":100},"r":{"a":0,"k":0},)"
                   R"("p":{"a":0,"k":[100,100]},"a":{"a":0,"k":[0,0]},"s":{"a":0,"k":[100,100]}},"shapes":[%3]})")
        .arg(index)
        .arg(frames)
        .arg(shapes);
}

/// A pendant that turns for ever at 20 frames a second: beads going round a ring, or round a rounded frame. Written
/// by hand, since a player reads each shape's "ty" before the rest and a JSON object would sort it after them.
QByteArray pendantAnimation(int variant)
{
    // The hue steps by 47 degrees and wraps at 360: variant 24 gives 1128 % 360 = 48 for the ring
    // and 88 for the beads.
    const QColor main = QColor::fromHsv((variant * 47) % 360, 170, 250);
    const QColor bead = QColor::fromHsv((variant * 47 + 40) % 360, 120, 255);
    const QString outline = variant % 2 == 1
                                ? R"({"ty":"rc","p":{"a":0,"k":[0,0]},"s":{"a":0,"k":[172,172]},"r":{"a":0,"k":44}})"
                                : R"({"ty":"el","p":{"a":0,"k":[0,0]},"s":{"a":0,"k":[172,172]}})";
    const QString ring = groupOf(
        outline + QString(R"(,{"ty":"st","c":{"a":0,"k":%1},"o":{"a":0,"k":100},"w":{"a":0,"k":7},"lc":2,"lj":2})")
                      .arg(color(main)));
    QStringList beads;
    // Between 6 and 10 beads; variant 24 has 10, set 36 degrees apart.
    const int count = 6 + variant % 5;
    for (int index = 0; index < count; ++index) {
        // The first bead is larger and has the ring's colour. Centred 90 from the middle, it
        // reaches out to 99, just inside the canvas edge at 100.
        const int side = index == 0 ? 18 : 11;
        beads.append(groupOf(QString(R"({"ty":"el","p":{"a":0,"k":[0,-90]},"s":{"a":0,"k":[%1,%1]}},)"
                                     R"({"ty":"fl","c":{"a":0,"k":%2},"o":{"a":0,"k":100}})")
                                 .arg(side)
                                 .arg(color(index == 0 ? main : bead)),
                             360.0 * index / count));
    }
    // One full turn at even speed over 40 frames, which is two seconds. 360 degrees looks the same
    // as 0, so the loop shows no jump.
    const QString turning =
        QString(R"({"a":1,"k":[{"t":0,"s":[0],"e":[360],"i":{"x":1,"y":1},"o":{"x":0,"y":0}},{"t":%1,"s":[360]}]})")
            .arg(frames);
    // The beads' layer comes first because Lottie draws earlier layers on top, here over the ring.
    return QString(R"({"v":"5.7.0","fr":20,"ip":0,"op":%1,"w":200,"h":200,"layers":[%2,%3]})")
        .arg(frames)
        .arg(layerOf(1, groupOf(beads.join(','), turning)), layerOf(2, ring))
        .toUtf8();
}

/// A bubble skin as the chat draws it: a nine-patch whose one-pixel border marks the stretching middle in black.
QImage bubbleSkin(int variant)
{
    const QSize inner(120, 72);
    QImage image(inner + QSize(2, 2), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by 2, so that even the outer half of the 2-pixel pen stays clear of the border, where
    // only markers may be.
    const QRectF body = QRectF(1, 1, inner.width(), inner.height()).adjusted(2, 2, -2, -2);
    QLinearGradient fill(body.topLeft(), body.bottomRight());
    fill.setColorAt(0, QColor::fromHsv((variant * 53) % 360, 60, 255));
    fill.setColorAt(1, QColor::fromHsv((variant * 53 + 30) % 360, 90, 245));
    painter.setPen(QPen(QColor::fromHsv((variant * 53) % 360, 140, 220), 2));
    painter.setBrush(fill);
    painter.drawRoundedRect(body, 18, 18);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 200));
    for (const QPointF& at : {body.topRight() + QPointF(-14, 12), body.bottomLeft() + QPointF(14, -12)})
        painter.drawEllipse(at, 4, 4);
    painter.end();
    // The markers: the middle third of each side stretches.
    for (int x = 1 + inner.width() / 3; x <= 1 + 2 * inner.width() / 3; ++x)
        image.setPixel(x, 0, qRgba(0, 0, 0, 255));
    // With a 120 by 72 middle the marks cover columns 41 to 81 above and rows 25 to 49 here.
    for (int y = 1 + inner.height() / 3; y <= 1 + 2 * inner.height() / 3; ++y)
        image.setPixel(0, y, qRgba(0, 0, 0, 255));
    return image;
}

// Each lambda holds its own copy of the variant, so it does not depend on this call still running.
QString fileOf(Server& server, int type, int variant)
{
    switch (type) {
    case 1: return publishLazily(server, "pendant.json", [variant] { return pendantAnimation(variant); });
    case 2: return publishPicture(server, "background.jpg", [variant] { return paintLandscape(variant, {720, 1280}); });
    case 3: return publishPicture(server, "bubble.png", [variant] { return bubbleSkin(variant); });
    default: return publishPicture(server, "portrait.png", [variant] { return paintAvatar(variant + 20); });
    }
}

QString titleOf(int type, int index)
{
    static const QList<QStringList> words{
        {"星环", "流光", "花冠", "极光", "琥珀", "晨曦", "月影", "霓虹"},
        {"晨雾山谷", "海边落日", "林间小径", "星空湖畔", "雪原", "麦田", "峡谷", "云海"},
        {"糖果", "薄荷", "蜜桃", "海盐", "樱花", "柠檬", "葡萄", "抹茶"},
        {"少年", "少女", "旅人", "画家", "歌者", "骑士", "诗人", "学者"}};
    const QStringList& list = words[type - 1];
    // Eight words serve 24 goods: indexes 0 to 7 use them bare, 8 to 15 add "2" and 16 to 23 add
    // "3". The type must be 1 to 4.
    return list[index % list.size()] + (index < list.size() ? QString() : QString::number(index / list.size() + 1));
}

/// The first is cheap enough for a new account's ¥12.00, the third dearer than any demonstration balance.
qint64 centsOf(int index, int level)
{
    // The first three prices are the same at every level. From index 3 on they grow with it: index
    // 4 costs 3050 cents at level 1 and 9050 at level 3.
    switch (index) {
    case 0: return 600;
    case 1: return 990;
    case 2: return 188'800;
    default: return (index * 7 % 9 + 2) * 1000 * level + (index % 4 == 0 ? 50 : 0);
    }
}

} // namespace

void seedMallDecorations(Server& server)
{
    MallShop& shop = server.state<MallShop>();
    for (int type = 1; type <= 4; ++type)
        for (int level = 1; level <= 3; ++level)
            for (int index = 0; index < perKindAndLevel; ++index) {
                // Levels start at 24, 48 and 72, so no two goods of one type share a variant.
                const int variant = level * perKindAndLevel + index;
                shop.decorations.append({shop.nextId(), type, level, titleOf(type, index), centsOf(index, level),
                                         fileOf(server, type, variant)});
            }
}

} // namespace ondrel::devserver::demo
