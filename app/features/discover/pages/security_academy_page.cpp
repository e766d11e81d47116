/*
 * Shows safety articles as numbered cards in a paged list, with a skeleton in place of the list
 * while there is nothing to show. Rows come from three places: the first page held in memory by
 * `SafetySchool`, the copy it keeps for the user, and `fetch`, which the `PagedList` calls for
 * each page. The first two only seed the list, and the kept copy only while the list is empty.
 * `CardLayout` is the one source of a card's geometry, so heights, painting and reported parts
 * agree. `present` has to run after each change to `m_loading`, as it alone switches between
 * skeleton and list.
 */
#include "features/discover/pages/security_academy_page.h"

#include "core/common/log.h"
#include "features/discover/pages/page_bar.h"
#include "services/account/account_providers.h"
#include "shared/kit/paged_list.h"
#include "shared/kit/paint.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/widgets/images/shimmer_widget.h"

#include <QSet>
#include <QTimer>

using namespace std::chrono_literals;

namespace ondrel {

// One row of the list. `index` counts from 0 over all pages, while the headline shows it from 1:
// index 0 reads "1. ".
struct Article {
    int index = 0;
    SafetyArticle article;

    QString key() const { return Json(article.id).text(); }
    QString numberedHeadline() const { return QString::number(index + 1) + ". " + article.headline; }
};

/// Numbered from `first`: every page but the last is full, so a page starts where the one before it ended.
QList<Article> numbered(const QList<SafetyArticle>& articles, int first = 0)
{
    QList<Article> rows;
    for (const SafetyArticle& article : articles)
        rows.append({first + int(rows.size()), article});
    return rows;
}

namespace {

constexpr int margin = 16;
constexpr int widestCard = 720;
constexpr int radius = 12;
constexpr int arrowSize = 20;
constexpr int foldedLines = 3;
constexpr TextStyle headlineStyle{16, colors::primary, QFont::Bold};
constexpr TextStyle bodyStyle = styles::body.in(colors::text.faded(0.85));
constexpr TextStyle timeStyle{11, colors::hint};

/// Where the pieces of one card lie in its row, folded or unfolded.
struct CardLayout {
    // Uses only the left, top and width of `area`, never its height, so that `heightOf` can lay
    // out a card before its height is known.
    CardLayout(const Article& row, const QRect& area, bool unfolded)
    {
        const SafetyArticle& article = row.article;
        // The card is centred and at most 720 wide: an area of 1000 gives a width of 720, a left
        // edge at 140 and an inner width of 688.
        const int width = std::min(area.width() - 2 * margin, widestCard);
        const int left = area.left() + (area.width() - width) / 2, inner = width - 2 * margin;
        // The headline leaves room for the arrow and a gap of 8. Unfolded, 0 stands for no limit
        // on its lines.
        headline =
            TextBlock(row.numberedHeadline(), headlineStyle, inner - arrowSize - 8, {.maxLines = unfolded ? 0 : 2});
        text =
            TextBlock(article.richText, bodyStyle, inner, {.maxLines = unfolded ? 0 : foldedLines, .lineHeight = 1.5});
        int y = area.top() + margin / 2 + margin;
        headlineAt = {left + margin, y};
        arrow = QRect(left + width - margin - arrowSize, y, arrowSize, std::max(arrowSize, headline.size().height()));
        y += std::max(headline.size().height(), arrowSize) + 10;
        hairline = QRectF(left + margin, y, inner, 1);
        y += 11;
        textAt = {left + margin, y};
        y += text.size().height();
        if (!article.createTime.isEmpty()) {
            timeArea = QRect(left + margin, y + 8, inner, lineHeight(timeStyle));
            // `QRect::bottom` is the last row inside the rectangle, hence the 1 to get below it.
            y = timeArea.bottom() + 1;
        }
        // With a headline 24 high, a text of 60 and no time, `y` runs 24, 58, 69, 129 from a top
        // of 0. The card then starts at 8 and is 129 + 16 - 8 = 137 high.
        card = QRect(left, area.top() + margin / 2, width, y + margin - (area.top() + margin / 2));
    }

    // Adds half a margin above the card and half below, so two neighbouring cards lie a whole
    // margin apart.
    int height() const { return card.height() + margin; }

    TextBlock headline, text;
    QPoint headlineAt, textAt;
    QRect arrow, timeArea, card;
    QRectF hairline;
};

} // namespace

/// The article cards. A tap unfolds a card or folds it again; the card grows or shrinks over 250 ms while its text
/// cross-fades. Which cards are unfolded is kept by id, so a refresh that brings the same articles keeps them.
class ArticleList : public ItemList<Article> {
public:
    ArticleList() : ItemList("安全文章列表") {}

    bool isUnfolded(const Article& row) const { return m_expandedIds.contains(row.key()); }

protected:
    QString keyOf(const Article& row) const override { return row.key(); }

    int heightOf(const Article& row) const override
    {
        const QRect area(0, 0, viewport()->width(), 0);
        const int now = CardLayout(row, area, isUnfolded(row)).height();
        // Only the card tapped last can be on the move; every other one has the height of its
        // present state.
        if (row.key() != m_moving || m_change.value() >= 1)
            return now;
        // `tapped` has already switched the state, so the opposite one is where the card comes
        // from. From 150 to 250 at 0.4 the row is 190 high.
        const int before = CardLayout(row, area, !isUnfolded(row)).height();
        return qRound(before + (now - before) * m_change.value());
    }

    void paintItem(QPainter& painter, const Article& row, const RowState& state) override
    {
        const bool unfolded = isUnfolded(row);
        const bool moving = row.key() == m_moving && m_change.value() < 1;
        const CardLayout at(row, state.area, unfolded);
        QRect card = at.card;
        // The layout gives the final height, but the row may still be growing or shrinking, so the
        // card's bottom is taken from the row. At rest both are the same.
        card.setBottom(state.area.bottom() - margin / 2);
        if (!Theme::isDark())
            paintShadow(painter, card, radius, 12, colors::black.faded(0.06));
        fillRounded(painter, card, radius, colors::card);
        if (state.hovered || state.pressed)
            fillRounded(painter, card, radius, state.pressed ? colors::pressed : colors::hover);
        at.headline.paint(painter, at.headlineAt);
        paintIcon(painter, at.arrow, unfolded ? "keyboard_arrow_up" : "keyboard_arrow_down", colors::secondaryText);
        painter.fillRect(at.hairline, colors::divider.get());
        const PainterSaver saver(painter);
        // Keeps the text off the card's lower padding while the card is still shorter than the
        // text it is about to show.
        painter.setClipRect(card.adjusted(0, 0, 0, -margin));
        if (moving) {
            const CardLayout was(row, state.area, !unfolded);
            painter.setOpacity(1 - m_change.value());
            was.text.paint(painter, was.textAt);
            painter.setOpacity(m_change.value());
        }
        at.text.paint(painter, at.textAt);
        painter.setOpacity(1);
        // The time's place comes from the final layout, which the moving card has not reached, so
        // it appears once the card rests.
        if (!row.article.createTime.isEmpty() && !moving)
            paintText(painter, at.timeArea, row.article.createTime, timeStyle);
    }

    QList<PaintedPart> partsOf(const Article& row, const QRect& area) const override
    {
        const CardLayout at(row, area, isUnfolded(row));
        QList<PaintedPart> parts{{row.numberedHeadline(), QRect(at.headlineAt, at.headline.size())},
                                 {row.article.richText, QRect(at.textAt, at.text.size())}};
        if (!row.article.createTime.isEmpty())
            parts.append({row.article.createTime, at.timeArea});
        return parts;
    }

    void tapped(const Article& row, QPoint) override
    {
        const QString key = row.key();
        // `remove` returns false when the key was not there, so this one call both asks and folds.
        if (!m_expandedIds.remove(key))
            m_expandedIds.insert(key);
        m_moving = key;
        // Starts from 0 even when the last change is unfinished. A card still moving from an
        // earlier tap takes its final height at once, as `m_moving` holds a single key.
        m_change.jumpTo(0);
        m_change.animateTo(1, 250ms, QEasingCurve::InOutCubic);
        remeasure();
    }

private:
    void remeasure()
    {
        // Maps each row to itself: the articles and their order stay, only their heights are
        // worked out again.
        changeRows([] { return [](int row) { return row; }; });
    }

    QSet<QString> m_expandedIds;
    QString m_moving;
    // Begins at 1, the resting value, so no card moves before the first tap. Each step calls
    // `remeasure`, since the rows below shift along with the card.
    Tween m_change{viewport(), 1, [this] { remeasure(); }};
};

namespace {

/// Four cards of grey bars while nothing is there to show.
QWidget* skeletonCards()
{
    Column cards{Padding{margin}, Spacing{12}};
    for (int index = 0; index < 4; ++index) {
        const int headline = index % 2 == 0 ? 140 : 180;
        cards.add(new Surface({colors::card, radius},
                              Column{Padding{margin}, Spacing{10},
                                     Row{new ShimmerWidget(headline, 18, 8), Stretch{}, new ShimmerWidget(60, 14, 8)},
                                     new ShimmerWidget(-1, 14, 8), Row{new ShimmerWidget(220, 14, 8), Stretch{}}}));
    }
    auto* view = new ScrollView(cards.add(Stretch{}).toWidget());
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The placeholder takes no input, and its scroll bar stays hidden.
    view->setEnabled(false);
    view->setAccessibleName("正在加载安全文章");
    return view;
}

} // namespace

SecurityAcademyPage::SecurityAcademyPage()
    : AppScaffold({.constrainOnDesktop = false}), m_list(new ArticleList), m_skeleton(skeletonCards())
{
    setAppBar(discoverBar(this, "安全学院"));
    m_rows = new PagedList<Article>(m_list, {.fetch = [this](int page) { return fetch(page); },
                                             .pageSize = SafetySchool::pageSize,
                                             .emptyText = "暂无内容描述",
                                             .emptyPicture = "assets/images/default/data_empity.png",
                                             .quietFailure = true});
    setBody(Column{divider(), Expanded{m_rows}, Expanded{m_skeleton}});
    // A first page already in memory is shown at once, without the skeleton.
    if (const QList<SafetyArticle>& last = SafetySchool::lastFirstPage(); !last.isEmpty()) {
        m_rows->seed(numbered(last));
        m_loading = false;
    }
    present();
    showKept();
}

Task<QList<Article>> SecurityAcademyPage::fetch(int page)
{
    // Noted before the wait, so that the articles are kept for the user who asked for them even if
    // the account changes meanwhile.
    const QString owner = currentUserId();
    QList<SafetyArticle> articles;
    try {
        articles = co_await SafetySchool::fetchPage(page);
    } catch (const std::exception& error) {
        debugLog("[_fetchArticles] error: %1", errorText(error));
        // The skeleton must go on failure too, or it would hide the list for good; the error is
        // then thrown on to the `PagedList`.
        m_loading = false;
        present();
        throw;
    }
    // Only a filled first page is kept, so an empty answer does not wipe out the earlier copy.
    if (page == 1 && !articles.isEmpty()) {
        SafetySchool::lastFirstPage() = articles;
        // Not awaited, so that it is kept also when the page closes meanwhile.
        SafetySchool::remember(owner, articles);
    }
    // The list takes the rows after this returns; until then the skeleton stays, so that no empty state flashes.
    QTimer::singleShot(0, this, [this] {
        m_loading = false;
        present();
    });
    // Page 1 starts at index 0 and page 2 at `pageSize`, which carries the numbers on across
    // pages.
    co_return numbered(articles, (page - 1) * SafetySchool::pageSize);
}

Task<> SecurityAcademyPage::showKept()
{
    if (!m_list->items().isEmpty())
        co_return;
    const auto kept = co_await SafetySchool::cached(currentUserId());
    // Checked again after the wait: `fetch` may have filled the list by now, and its newer rows
    // must not give way to the kept ones.
    if (!kept || kept->isEmpty() || !m_list->items().isEmpty())
        co_return;
    SafetySchool::lastFirstPage() = *kept;
    m_rows->seed(numbered(*kept));
    m_loading = false;
    present();
}

void SecurityAcademyPage::present()
{
    // Rows on screen outweigh a running load, so a refresh does not bring the skeleton back.
    const bool skeleton = m_loading && m_list->items().isEmpty();
    m_skeleton->setVisible(skeleton);
    m_rows->setVisible(!skeleton);
}

} // namespace ondrel
