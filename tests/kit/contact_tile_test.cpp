/*
 * Checks that the texts a ContactTile reports through parts() are the texts it paints, and that
 * they lie where it paints them. Each case is painted twice, with and without its texts, and the
 * pixels that differ are matched against the reported areas. The same tiles also stand in a real
 * list inside the launched app, where a click on a reported text must tap the right row. Both
 * halves use one table of cases, so a new case is checked in paint and in clicks.
 */
#include "shared/kit/paint.h"
#include "shared/navigation/layer.h"
#include "shared/navigation/router.h"
#include "shared/widgets/people/contact_tile.h"
#include "support/app_test.h"

namespace ondrel::test {
namespace {

class Tiles : public TileList<ContactTile> {
public:
    explicit Tiles(QList<ContactTile> tiles) : TileList("名单") { setItems(std::move(tiles)); }

    QStringList taps;

private:
    // The name is the row's key as well as what a tap records, so the cases need names that
    // differ.
    QString keyOf(const ContactTile& tile) const override { return tile.name; }
    ContactTile tileOf(const ContactTile& tile) const override { return tile; }
    void tapped(const ContactTile& tile, QPoint) override { taps.append(tile.name); }
};

/// The tile alone, on the pane's colour.
QImage picture(const ContactTile& tile, const QRect& area, QWidget* host)
{
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(colors::pane.get());
    SmoothPainter painter(&image);
    tile.paint(painter, {area}, host);
    return image;
}

/// The same tile without any of its texts.
ContactTile bare(ContactTile tile)
{
    // Clears whatever puts a text on the tile, including selectable, which brings the ticked or
    // unticked wording. Presence and the group flag stay, so what they paint is the same in both
    // pictures and cancels out.
    tile.name.clear();
    tile.vipLevel = 0;
    tile.isLiang = tile.isOfficial = tile.isClosed = tile.isBanned = false;
    tile.detail.clear();
    tile.badge.clear();
    tile.selectable = false;
    return tile;
}

using ContactTiles = AppTest;

TEST_F(ContactTiles, NameEachTextWhereItIsPaintedAndTakeClicksThere)
{
    launch();
    // The texts stand in the order in which parts() must give them. The VIP level, the official
    // and isLiang flags and the highlight are set in some cases without a text of their own being
    // expected.
    const std::pair<ContactTile, QStringList> cases[] = {
        {{.presence = OnlineStatus{.isOnline = true},
          .name = "苏晴",
          .vipLevel = 2,
          .isClosed = true,
          .detail = presenceLine(true, false, false, "100861")},
         {"苏晴", "已注销", "在线", "|", "100861"}},
        {{.isGroup = true, .name = "周末爬山小分队", .isOfficial = true, .isBanned = true, .detail = {{"12 位成员"}}},
         {"周末爬山小分队", "已封禁", "12 位成员"}},
        {{.name = "陆远", .highlight = "远", .selectable = true, .ticked = true}, {"陆远", "已选择"}},
        {{.name = "一个名字特别特别长而且还带着角标的朋友", .isLiang = true, .badge = "99+", .selectable = true},
         {"一个名字特别特别长而且还带着角标的朋友", "99+", "未选择"}},
    };
    QList<ContactTile> tiles;
    for (const auto& [tile, texts] : cases)
        tiles.append(tile);
    auto* list = new Tiles(tiles);
    routerProvider().navigator()->push(pageLayer(list));
    settle();

    const QRect area(0, 0, 360, 64);
    for (const auto& [tile, texts] : cases) {
        SCOPED_TRACE(tile.name.toStdString());
        const QList<PaintedPart> parts = tile.parts(area);
        QStringList named;
        for (const PaintedPart& part : parts)
            named.append(part.text);
        EXPECT_EQ(named, texts);

        // Right of the avatar (whose initial follows the name), what the texts change lies in their parts, and each
        // part holds some of it.
        const QImage full = picture(tile, area, list->viewport()),
                     without = picture(bare(tile), area, list->viewport());
        QList<int> inked(parts.size(), 0);
        for (int y = 0; y < area.height(); ++y) {
            // Starts where the full tile lays out its name, because clearing the name changes the
            // avatar as well.
            for (int x = tile.layOut(area).name.left(); x < area.width(); ++x) {
                if (full.pixel(x, y) == without.pixel(x, y))
                    continue;
                const auto part =
                    std::ranges::find_if(parts, [&](const PaintedPart& p) { return p.area.contains(x, y); });
                // Must be an assertion that ends the test: with no part found, the index computed
                // below would lie past the end of the list.
                ASSERT_NE(part, parts.end()) << "ink outside the parts at " << x << "," << y;
                ++inked[part - parts.begin()];
            }
        }
        // A part without a changed pixel names a text that was not painted, or one whose area is
        // covered by an earlier part, since the search takes the first match.
        for (qsizetype index = 0; index < parts.size(); ++index)
            EXPECT_GT(inked[index], 0) << parts[index].text.toStdString();

        // A click on any of them, in the list, taps its row.
        list->taps.clear();
        for (const QString& text : texts)
            click(text);
        // One tap is expected for each text: the first case has five, so its name must appear five
        // times and no other row's name at all.
        EXPECT_EQ(list->taps, QStringList(texts.size(), tile.name));
    }
}

} // namespace
} // namespace ondrel::test
