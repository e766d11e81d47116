/*
 * Lays out the picture widgets on one sheet, from avatars, cached images and VIP names to badges
 * and contact tiles, and photographs it. The faces, the ring and the photo are painted by code and
 * published through the development server, and the widgets receive what publishPicture returned.
 * Gallery supplies the background and Contacts the list at the bottom.
 */
#include "devserver/pictures.h"
#include "shared/kit/layout.h"
#include "shared/kit/paint.h"
#include "shared/widgets/people/avatar_widget.h"
#include "shared/widgets/people/contact_tile.h"
#include "shared/widgets/people/vip_name_text.h"
#include "shots/shots.h"

namespace ondrel::test {

namespace {

// A list whose items are already finished tiles, so it needs no model or provider behind it.
class Contacts : public TileList<ContactTile> {
public:
    // The items are set in the constructor's body, when the base is complete and virtual calls
    // already reach keyOf and tileOf below.
    explicit Contacts(QList<ContactTile> tiles) : TileList("联系人") { setItems(std::move(tiles)); }

private:
    // The name serves as the key, so two tiles in the sheet must not share one.
    QString keyOf(const ContactTile& tile) const override { return tile.name; }
    ContactTile tileOf(const ContactTile& tile) const override { return tile; }
};

// The background colour is fetched at each paint and not stored, because shot() changes the theme
// between its two pictures.
struct Gallery : QWidget {
    using QWidget::QWidget;
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colors::pane.get()); }
};

QImage paintRing()
{
    // The outline runs from 12 to 236 on a canvas of 248. The pen of 14 reaches 7 to either side
    // of it, from 5 to 243, so the ring is not cut off at the edges.
    QImage ring(248, 248, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Without this the middle of the ring would not be
    // reliably see-through, and the face behind it could be hidden.
    ring.fill(Qt::transparent);
    SmoothPainter painter(&ring);
    painter.setPen(QPen(accentGradient(ring.rect()), 14));
    painter.drawRoundedRect(12, 12, 224, 224, 60, 60);
    return ring;
}

} // namespace

TEST_P(Shots, Pictures)
{
    // No sign-in is needed, as the sheet brings its own data.
    launch(GetParam());
    // The inner lambda takes the variant by value, so it does not depend on the outer call still
    // running.
    const auto face = [this](int variant) {
        return publishPicture(server, "face.png", [variant] { return devserver::paintAvatar(variant); });
    };
    const QString frame = publishPicture(server, "ring.png", paintRing);
    const QString photo = publishPicture(server, "photo.jpg", [] { return devserver::paintLandscape(1); });
    auto* present = new OndrelAvatar({face(2), frame}, 48);
    present->setOnlineStatus(OnlineStatus{.isOnline = true, .dotSize = 13, .borderWidth = 2});

    // As a child of the main window the sheet is part of what shot() grabs, and the window deletes
    // it.
    auto* gallery = new Gallery(mainWindow());
    gallery->resize(GetParam());
    // Several entries are deliberate edge cases: avatars without a picture, a name or both, an
    // image with an empty address, and a name too long for the list's width of 320. The highlights
    // DRE and al differ in case from Ondrel and Alex, so the sheet shows how a match in other
    // letters is marked.
    Column{
        Padding{16, 40, 16, 0},
        Spacing{12},
        Row{Spacing{14}, new AvatarWidget({face(1)}, 48), present, new AvatarWidget({.name = "émile"}, 48),
            new OndrelAvatar({.name = "林晚", .borderRadius = 24}, 48), new OndrelAvatar({.isGroup = true}, 48),
            new OndrelAvatar({}, 48), Stretch{}},
        Row{Spacing{12}, new OndrelCachedImage(photo, {110, 80, ImageFit::Cover, 12}),
            new OndrelCachedImage(photo, {80, 80, ImageFit::Contain}),
            new OndrelCachedImage("", {80, 80, ImageFit::Cover, 12}),
            new LottieView("assets/json/zhizunvip.json", {80, 80}), Stretch{}},
        Row{Spacing{16}, new VipNameText({"林晚 Lin", 1}, styles::subtitle),
            new VipNameText({"周屿 Zhou", 2}, styles::subtitle), new VipNameText({"陈星河", 3}, styles::subtitle),
            Stretch{}},
        Row{Spacing{16}, new VipNameText({"靓号用户", 0, true}, styles::subtitle),
            new VipNameText({.name = "Ondrel 团队", .isOfficial = true, .highlight = "DRE"}, styles::label),
            new UserLevelBadge(64 + 16 + 4 + 2), Stretch{}},
        Row{Spacing{12}, new UserBadge("official", 32), new UserBadge("lianghao", 32),
            new ImageView("assets/images/default/vip.png", {60, 32, ImageFit::Contain}),
            new ImageView("assets/images/default/svip.png", {70, 32, ImageFit::Contain}),
            new ImageView("assets/images/default/zhizunvip.png", {64, 32, ImageFit::Contain}), Stretch{}},
        Expanded{sized(new Contacts({
                           {.avatar = face(3),
                            .frame = frame,
                            .presence = OnlineStatus{.isOnline = true},
                            .name = "苏晴",
                            .vipLevel = 2,
                            .detail = presenceLine(true, false, false, "100861"),
                            .isSelected = true},
                           {.avatar = face(4),
                            .presence = OnlineStatus{.isBusy = true},
                            .name = "一个名字特别特别长的至尊会员朋友",
                            .vipLevel = 3,
                            .isLiang = true,
                            .isOfficial = true,
                            .detail = presenceLine(false, true, false, "888888"),
                            .badge = "3"},
                           {.presence = OnlineStatus{},
                            .name = "🙂 Alex",
                            .highlight = "al",
                            .isClosed = true,
                            .detail = presenceLine(false, false, false, "100863")},
                           {.avatar = face(5),
                            .presence = OnlineStatus{},
                            .name = "推销员",
                            .isBanned = true,
                            .detail = presenceLine(false, false, true, "100864")},
                           {.isGroup = true,
                            .name = "周末爬山小分队",
                            .detail = {{"12 位成员"}},
                            .badge = badgeText(120),
                            .selectable = true,
                            .ticked = true},
                       }),
                       320, -1)},
    }
        .attachTo(gallery);
    // A child added to a window that is already visible stays hidden until it is shown.
    gallery->show();
    shot("pictures");
}

} // namespace ondrel::test
