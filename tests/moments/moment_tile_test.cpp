/*
 * Checks the layout of a moment tile and of its folding text on the Drawing that layOut returns,
 * without showing a window. A Drawing holds pieces with a label, an area and optional paint, tap
 * and long-press functions; the tests find pieces by label or size, compare their areas and call
 * their functions directly. The callbacks just raise counters here, so the open or folded state is
 * passed in by the tests.
 */
#include "features/discover/widgets/expandable_moment_text.h"
#include "features/discover/widgets/moment_tile.h"
#include "support/test.h"

#include <QImage>
#include <QWidget>

namespace ondrel::test {

namespace {

// At 400, room is 400 - 64 - 16 = 320. Whole division then makes three columns (320 - 12) / 3 =
// 102 wide and two columns (320 - 6) / 2 = 157.
constexpr int tileWidth = 400;
/// What the text and the pictures may take beside the author's avatar.
constexpr int room = tileWidth - (16 + 36 + 12) - 16;

PosterDTO momentWith(int pictures)
{
    PosterDTO post;
    post.id = "1";
    post.posterId = "7";
    post.nickName = "七";
    QStringList urls;
    for (int index = 0; index < pictures; ++index)
        urls.append(QString("https://pictures.test/%1.jpg").arg(index));
    // The comma form is one that images() splits; zero pictures give an empty text and so no
    // cells.
    post.invitationVp = urls.join(',');
    return post;
}

// Keeps the order of the pieces, which the grid test relies on to match the nth area with the nth
// picture.
std::vector<QRect> areasOf(const Drawing& drawing, const QString& label)
{
    std::vector<QRect> areas;
    for (const Piece& piece : drawing.pieces)
        if (piece.label == label)
            areas.push_back(piece.area);
    return areas;
}

} // namespace

TEST(MomentTile, PicturesShareTheWidthInTwoColumnsForFourElseThreeAndOneStandsAlone)
{
    QWidget host;
    const struct {
        int pictures;
        // The width of the grid, not the number of columns in use: two pictures lie in a grid of
        // three.
        int columns;
        QSize cell;
    } cases[] = {
        {1, 1, {160, 200}},
        {2, 3, {(room - 12) / 3, (room - 12) / 3}},
        {3, 3, {(room - 12) / 3, (room - 12) / 3}},
        {4, 2, {(room - 6) / 2, (room - 6) / 2}},
        {5, 3, {(room - 12) / 3, (room - 12) / 3}},
        {9, 3, {(room - 12) / 3, (room - 12) / 3}},
        {11, 3, {(room - 12) / 3, (room - 12) / 3}},
    };
    for (const auto& [pictures, columns, cell] : cases) {
        const Drawing drawing = MomentTile{.post = momentWith(pictures)}.layOut(tileWidth, &host);
        const std::vector<QRect> cells = areasOf(drawing, "翎圈图片");
        // Stops here on a wrong count, as cells[0] is read below. Eleven pictures give eleven
        // cells, with no cut at nine.
        ASSERT_EQ(qsizetype(cells.size()), pictures) << pictures;
        QSet<int> lefts;
        for (size_t index = 0; index < cells.size(); ++index) {
            EXPECT_EQ(cells[index].size(), cell) << pictures << " at " << index;
            lefts.insert(cells[index].x());
            // In order, row by row, 6 apart.
            EXPECT_EQ(cells[index].x() - cells[0].x(), int(index) % columns * (cell.width() + 6)) << pictures;
            // Evaluated from left to right: with three columns, index 4 is in row 4 / 3 = 1, so it
            // lies 1 * (102 + 6) = 108 down.
            EXPECT_EQ(cells[index].y() - cells[0].y(), int(index) / columns * (cell.height() + 6)) << pictures;
        }
        EXPECT_EQ(lefts.size(), std::min(pictures, columns)) << pictures;
    }
}

TEST(MomentTile, TheActionPanelGlidesOpenFromTheChipAndOnlyAnOpenOneTakesTaps)
{
    QWidget host;
    double opening = 0;
    int liked = 0;
    int commented = 0;
    MomentTile tile{.post = momentWith(0)};
    tile.callbacks.onLike = [&](const QString&) { ++liked; };
    tile.callbacks.onComment = [&](const QString&) { ++commented; };
    EXPECT_TRUE(areasOf(tile.layOut(tileWidth, &host), "赞").empty()) << "no panel unless asked for";

    // The panel is found by its size of 150 by 36 and its paint function. The result points into
    // the drawing, which must outlive it.
    const auto panelOf = [](const Drawing& drawing) {
        const auto found = std::ranges::find_if(
            drawing.pieces, [](const Piece& piece) { return piece.paint && piece.area.size() == QSize(150, 36); });
        return found == drawing.pieces.end() ? nullptr : &*found;
    };
    // Closing: drawn, but nothing to tap.
    tile.panelOpening = [&] { return opening; };
    const Drawing closing = tile.layOut(tileWidth, &host);
    ASSERT_TRUE(panelOf(closing));
    EXPECT_TRUE(areasOf(closing, "赞").empty() && areasOf(closing, "评论").empty());

    // Open: each half is a button that calls its action.
    tile.showActions = true;
    const Drawing open = tile.layOut(tileWidth, &host);
    const Piece* panel = panelOf(open);
    ASSERT_TRUE(panel);
    const QRect more = areasOf(open, "更多").at(0);
    // QRect::right() is x + width - 1, so the 1 leads to the first pixel past the panel and the 8
    // is the gap.
    EXPECT_EQ(panel->area.right() + 1 + 8, more.x()) << "the panel ends beside the chip";
    const std::vector<QRect> like = areasOf(open, "赞");
    const std::vector<QRect> comment = areasOf(open, "评论");
    ASSERT_EQ(like.size(), 1U);
    ASSERT_EQ(comment.size(), 1U);
    EXPECT_EQ(like[0], QRect(panel->area.topLeft(), QSize(75, 36)));
    EXPECT_EQ(comment[0], QRect(panel->area.topLeft() + QPoint(75, 0), QSize(75, 36)));
    for (const Piece& piece : open.pieces)
        if (piece.onTap && (piece.label == u"赞" || piece.label == u"评论"))
            piece.onTap({});
    EXPECT_EQ(liked, 1);
    EXPECT_EQ(commented, 1);

    // Painted from the chip leftwards as far as it is open, without a new layout.
    const auto inked = [&](double shown, int x) {
        // The tile's panelOpening returns this variable, so the panel laid out once can be painted
        // at different stages. Half open, it is inked near its right end but not near its left,
        // which the points 4 pixels in from each end tell apart.
        opening = shown;
        QImage image(open.size, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        panel->paint(painter, panel->area);
        painter.end();
        return image.pixelColor(x, panel->area.center().y()) != QColor(Qt::white);
    };
    const int nearLeft = panel->area.x() + 4;
    const int nearRight = panel->area.right() - 4;
    EXPECT_FALSE(inked(0, nearRight));
    EXPECT_FALSE(inked(0.5, nearLeft));
    EXPECT_TRUE(inked(0.5, nearRight));
    EXPECT_TRUE(inked(1, nearLeft));
}

TEST(ExpandableMomentText, FoldsOnlyATextOfMoreThanFourLinesAndUnfoldsItWhole)
{
    const auto linesOf = [](int count) {
        QStringList lines;
        for (int index = 1; index <= count; ++index)
            lines.append(QString("第%1行").arg(index));
        return lines.join('\n');
    };
    int toggled = 0;
    int copied = 0;
    const auto layOut = [&](int lines, bool expanded) {
        return ExpandableMomentText{
            .text = linesOf(lines), .expanded = expanded, .onToggle = [&] { ++toggled; }, .onCopy = [&] { ++copied; }}
            .layOut(300);
    };
    EXPECT_TRUE(ExpandableMomentText{}.layOut(300).pieces.empty());
    const Drawing four = layOut(4, false);
    EXPECT_TRUE(areasOf(four, "全文").empty() && areasOf(four, "收起").empty()) << "four lines need no toggle";

    const Drawing folded = layOut(5, false);
    ASSERT_EQ(areasOf(folded, "全文").size(), 1U);
    const int toggleTop = areasOf(folded, "全文")[0].y();
    EXPECT_GE(toggleTop, four.size.height()) << "four lines above the toggle";
    // Less than 10 pixels of slack keeps a fifth line from standing above the toggle.
    EXPECT_LT(toggleTop, four.size.height() + 10);
    const Drawing unfolded = layOut(5, true);
    ASSERT_EQ(areasOf(unfolded, "收起").size(), 1U);
    EXPECT_GT(areasOf(unfolded, "收起")[0].y(), toggleTop) << "the fifth line is shown";

    for (const Piece& piece : unfolded.pieces) {
        if (piece.onTap)
            piece.onTap({});
        if (piece.onLongPress)
            piece.onLongPress({});
    }
    // One each: no second piece answers the same gesture with the same callback.
    EXPECT_EQ(toggled, 1);
    EXPECT_EQ(copied, 1);
}

} // namespace ondrel::test
