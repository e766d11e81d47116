/*
 * Gives several accounts the details that a profile page shows: signatures, levels, backgrounds,
 * avatar frames and moments. Profile fields are written through references into the stored
 * accounts, while moments go to `Posters` and a remark name goes to the relation that `me` has
 * with a friend. Frames and landscapes are painted in code and published as files, and the
 * profiles and moments keep what publishing returns. Each person's moments are added oldest first.
 */
#include "core/common/clock.h"
#include "devserver/demo/demo.h"
#include "devserver/files.h"
#include "devserver/pictures.h"
#include "devserver/posters.h"
#include "devserver/world/world.h"

#include <QPainter>

namespace ondrel::devserver::demo {

namespace {

/// A ring of little leaves around an open middle, the way an avatar frame is drawn.
QImage paintFrame(QRgb color, int side = 312)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the clearing is what makes the middle and the
    // corners transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(side / 2.0, side / 2.0);
    // `fromRgb` ignores the alpha part, so a colour written as 0xff8fa3, with none, still paints
    // opaque. The pen is centred on the line: the ring covers radii from 0.4125 to 0.4475 of the
    // side.
    painter.setPen(QPen(QColor::fromRgb(color), side * 0.035));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, side * 0.43, side * 0.43);
    painter.setPen(Qt::NoPen);
    for (int leaf = 0; leaf < 12; ++leaf) {
        // Saved and restored around each leaf, or the shifts and turns would add up from one leaf
        // to the next.
        painter.save();
        painter.translate(centre);
        painter.rotate(leaf * 30.0);
        // Gold and the frame's own colour in turn; an even number of leaves keeps two alike from
        // meeting where the ring closes.
        painter.setBrush(QColor::fromRgb(leaf % 2 ? 0xffd166 : color));
        // Drawn straight above the centre and carried to its place by the rotation. At a side of
        // 312 its middle lies 140.4 px out, and its outer edge reaches 0.478 of the side, just
        // inside the image.
        painter.drawEllipse(QPointF(0, -side * 0.45), side * 0.05, side * 0.028);
        painter.restore();
    }
    return image;
}

QString landscape(Server& server, int variant)
{
    return publishPicture(server, "moment.jpg", [variant] { return paintLandscape(variant, {900, 900}); });
}

} // namespace

void seedProfiles(Server& server)
{
    World& world = server.state<World>();
    Posters& posters = server.state<Posters>();
    const qint64 now = nowMs();
    // Takes whole hours; the LL makes the product 64 bits wide.
    const auto hoursAgo = [now](int hours) { return now - hours * 3'600'000LL; };

    QJsonObject& mine = server.accounts().at(me).profile;
    mine["signature"] = "山高水长，慢慢走";
    mine["userLevel"] = 6;
    mine["background"] = publishPicture(server, "background.jpg", [] { return paintLandscape(8, {1080, 720}); });
    posters.add(me, "周末的山顶", {landscape(server, 1)}, hoursAgo(50));

    // A friend with everything a profile can show: a frame, a picture behind it and a video among the moments.
    QJsonObject& su = server.accounts().at(demo::su).profile;
    su["signature"] = "把日子过成诗 🌿";
    su["userLevel"] = 12;
    su["background"] = publishPicture(server, "background.jpg", [] { return paintLandscape(2, {1080, 720}); });
    su["avatarAccessory"] = publishPicture(server, "frame.png", [] { return paintFrame(0xff8fa3); });
    // The local `su` is a profile and hides the user id of that name, hence `demo::su` from here
    // on. This moment has an empty media list, for the layout with text alone.
    posters.add(demo::su, "今天只想说话", {}, hoursAgo(60));
    posters.add(demo::su, "海边的风", {landscape(server, 3), landscape(server, 4)}, hoursAgo(40));
    const QString clip = publishSample(server, "clip.mp4");
    // A video moment needs both: its one picture is the clip's address with a query asking for a
    // snapshot, and the plain address goes in last as the video.
    posters.add(demo::su, "一段小视频", {clip + "?x-oss-process=video/snapshot,t_1000,f_jpg,w_1080,m_fast"},
                hoursAgo(30), clip);
    posters.add(demo::su, "晚霞", {landscape(server, 5)}, hoursAgo(20));
    posters.add(demo::su, "新学的甜点", {landscape(server, 6)}, hoursAgo(5));

    QJsonObject& xia = server.accounts().at(demo::xia).profile;
    xia["signature"] = "收集每一个日落";
    xia["avatarAccessory"] = publishPicture(server, "frame.png", [] { return paintFrame(0x3b9fc6); });
    // The remark belongs to the view that `me` has of her, so it is stored in his relation and
    // leaves her own profile as it is.
    world.home(me).friends[demo::xia].fields["remarkNickName"] = "夏天";
    posters.add(demo::xia, "第 108 个日落", {landscape(server, 7)}, hoursAgo(3));

    server.accounts().at(zhou).profile["signature"] = "球场见";
    server.accounts().at(gao).profile["userLevel"] = 25;

    // A stranger who lets anybody see his latest moments.
    const QString avatar = publishPicture(server, "avatar.png", [] { return paintAvatar(9); });
    // The account is added after the last use of the profile references above, so none of them has
    // to survive a growing account store.
    const UserId traveller = server.accounts()
                                 .add({.profile = {{"nickName", "旅行家阿杰"},
                                                   {"headImage", avatar},
                                                   {"signature", "下一站，远方"},
                                                   {"allowStrangerViewRecentTen", true},
                                                   {"userLevel", 8}}})
                                 .id;
    posters.add(traveller, "雪山脚下", {landscape(server, 9), landscape(server, 10)}, hoursAgo(12));
    posters.add(traveller, "沙漠的星空", {landscape(server, 0)}, hoursAgo(2));
}

} // namespace ondrel::devserver::demo
