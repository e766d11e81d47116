/*
 * Shows the groups of premium numbers of one kind and keeps the grid, the spinner and the empty
 * text in step. A tap or an arrow key on the switch ends in `choose()`, which moves the marker,
 * sets `m_beType` and calls `load()`. The answer becomes sections for the grid, and `present()`
 * decides what is visible. `load()` also copies the sections of kind 0 to `cachedPlazaGroups()`,
 * from which a new tab or a switch back to that kind is filled at once.
 */
#include "features/mall/pages/tabs/number_plaza_tab.h"

#include "core/common/log.h"
#include "core/common/process_wide.h"
#include "shared/kit/buttons.h"
#include "shared/kit/paint.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/theme/palette.h"

#include <QKeyEvent>
#include <QMouseEvent>

using namespace std::chrono_literals;

namespace ondrel {

namespace {

namespace ink = palette::numberPlazaTab;
namespace gold = palette::numberGrid;

constexpr TextStyle bannerTitle{22, ink::bannerInk, QFont::Black, 3};
constexpr TextStyle bannerLine{12, ink::bannerInk};

/// The fixed banner over the plaza.
class Banner : public QWidget, public PaintedParts {
public:
    Banner() { setFixedHeight(140); }

    QList<PaintedPart> paintedParts() const override { return {{title, titleArea()}, {line, lineArea()}}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        paintNumberBanner(painter, rect(), 16);
        // The shadow is the same title two pixels lower, painted first so that the title lies over
        // it.
        paintText(painter, titleArea().translated(0, 2), title, bannerTitle.in(ink::bannerShadow), Qt::AlignHCenter);
        paintText(painter, titleArea(), title, bannerTitle, Qt::AlignHCenter);
        paintText(painter, lineArea(), line, bannerLine, Qt::AlignHCenter);
    }

private:
    static constexpr char title[] = "尊贵靓号 非你莫属";
    static constexpr char line[] = "添加好友 · 方便记忆";

    QRect titleArea() const
    {
        // Title and line are placed from the middle: at a height of 140 the title ends at 68 and
        // the line begins at 78. `paintedParts()` reports the same rectangles that are painted.
        return {0, height() / 2 - lineHeight(bannerTitle) - 2, width(), lineHeight(bannerTitle)};
    }
    QRect lineArea() const { return {0, height() / 2 + 8, width(), lineHeight(bannerLine)}; }
};

// Keeps the order of the groups. A group without items still gives a section with its title, while
// an empty array gives an empty list, which is what brings up the empty text.
QList<NumberSection> sectionsOf(const QJsonArray& groups, int beType)
{
    QList<NumberSection> sections;
    for (const Json& group : Json(groups).items()) {
        NumberSection section{.title = group["title"].text()};
        for (const Json& item : group["items"].items()) {
            auto tile = PremiumNumberApiService::NumberTile::of(item);
            // Bought under the kind it is shown under, whatever the record says.
            tile.beType = beType;
            section.tiles.append(std::move(tile));
        }
        sections.append(std::move(section));
    }
    return sections;
}

} // namespace

/// Three equal segments on a track, and a gold marker that slides with a slight overshoot to the chosen one.
class NumberKindSwitch : public QWidget, public PaintedParts {
public:
    explicit NumberKindSwitch(std::function<void(int)> onTap) : m_onTap(std::move(onTap))
    {
        setFixedHeight(48);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setAccessibleName("靓号类型");
    }

    // A tap does not move the marker by itself; the owner answers it by calling this. `m_selected`
    // takes the target at once, not the animated value, so two quick presses of the right key from
    // 0 reach 2 while the marker is still on its way.
    void select(int index)
    {
        m_marker.animateTo(index, 350ms, QEasingCurve::OutBack);
        m_ink.animateTo(index, 250ms);
        m_selected = index;
    }

    QList<PaintedPart> paintedParts() const override
    {
        QList<PaintedPart> parts;
        for (int index = 0; index < numberKindNames.size(); ++index)
            parts.append({numberKindNames[index], segment(index).toAlignedRect()});
        return parts;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        fillRounded(painter, rect(), height() / 2.0, ink::track);
        // The number of segments is fixed at three here, in `segment()` and in the clamps of the
        // mouse and key handlers. Another name in `numberKindNames` would need all of them
        // changed.
        const double width = this->width() / 3.0;
        const QRectF marker(m_marker.value() * width, 0, width, height());
        fillRounded(painter, marker.adjusted(3, 3, -3, -3), height() / 2.0, QBrush(plazaGold(marker)));
        if (hasFocus())
            strokeRounded(painter, marker.adjusted(1, 1, -1, -1), height() / 2.0, colors::primary, 2);
        for (int index = 0; index < numberKindNames.size(); ++index) {
            // How far the ink has arrived at this segment. With `m_ink` at 0.25 the first gets
            // 0.75 and is bold, the second 0.25, and the third would get -0.75, which is clamped
            // to 0.
            const double share = std::clamp(1 - std::abs(m_ink.value() - index), 0.0, 1.0);
            const TextStyle style{14, ThemeColor(mix(ink::idleInk, gold::brownInk, share).rgba()),
                                  share > 0.5 ? QFont::Bold : QFont::Normal};
            paintText(painter, segment(index), numberKindNames[index], style, Qt::AlignHCenter);
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Letting go outside the switch cancels the tap. At a width of 300, x = 250 gives 2.5 and
        // so segment 2.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onTap(std::clamp(int(event->position().x() * 3 / width()), 0, 2));
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // At either end the clamp gives the same index again; it is still passed on, so the kind
        // is loaded anew.
        if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)
            m_onTap(std::clamp(m_selected + (event->key() == Qt::Key_Left ? -1 : 1), 0, 2));
        else
            QWidget::keyPressEvent(event);
    }

    // The focus ring is drawn in `paintEvent()`, so gaining and losing the focus both need a
    // repaint.
    void focusInEvent(QFocusEvent*) override { update(); }
    void focusOutEvent(QFocusEvent*) override { update(); }

private:
    QRectF segment(int index) const
    {
        const double width = this->width() / 3.0;
        return {index * width, (height() - lineHeight({14})) / 2.0, width, double(lineHeight({14}))};
    }

    std::function<void(int)> m_onTap;
    int m_selected = 0;
    Tween m_marker{this};
    Tween m_ink{this};
};

QList<NumberSection>& cachedPlazaGroups()
{
    static ProcessWide<QList<NumberSection>> groups;
    return groups.get();
}

NumberPlazaTab::NumberPlazaTab(ThemeColor cardColor, ThemeColor titleColor, ThemeColor subtitleColor)
    : m_kinds(new NumberKindSwitch([this](int beType) { choose(beType); })),
      m_grid(new NumberGrid({.card = cardColor, .title = titleColor, .subtitle = subtitleColor})),
      m_spinner(new Spinner(28, gold::deep))
{
    // The route is built when tapped, so the search opens for the kind chosen at that moment. The
    // grid's header route below works the same way.
    auto* search = new Pressable(
        "搜索2-5位靓号",
        [this] { ResponsiveUtil::push(this, Path("/premium_number_search").with("beType", m_beType)); },
        Row{Padding{16, 0}, Spacing{8}, new Icon("search", 18, subtitleColor),
            new Text("搜索2-5位靓号", TextStyle{14, subtitleColor}), Stretch{}},
        22);
    search->setFixedHeight(44);
    m_grid->setHeaderRoute([this](const QString& name) {
        return Path("/premium_number_category").with("name", name).with("beType", m_beType);
    });
    m_empty = numberEmptyState("暂无靓号商品", TextStyle{14, ink::emptyInk});
    auto* body = new ScrollView(Column{Padding{16, 12, 16, 0}, Spacing{14}, new Banner,
                                       new Surface({cardColor, 22}, Row{search}), m_kinds,
                                       Aligned{m_spinner, Qt::AlignHCenter}, m_grid, m_empty, Gap{26}, Stretch{}});
    Column{body}.attachTo(this);

    // The cache belongs to kind 0, which is also the kind a new tab starts with. Filling the grid
    // before `load()` lets that load refresh it without a spinner.
    if (!cachedPlazaGroups().isEmpty())
        m_grid->setSections(cachedPlazaGroups(), 0);
    // After a sale the groups shown may still list the number, so the current kind is fetched
    // again.
    PremiumNumberApiService::numberSold().listen(this, [this] { load(); });
    load();
}

void NumberPlazaTab::choose(int beType)
{
    m_kinds->select(beType);
    // What is shown belongs to the kind it was loaded for, so it goes with a switch; the personal kind has its cache.
    if (beType != m_beType)
        m_grid->setSections(beType == 0 ? cachedPlazaGroups() : QList<NumberSection>(), beType);
    // Set after the comparison above, which needs the old kind, and before `load()`, which reads
    // the new one.
    m_beType = beType;
    load();
}

Task<> NumberPlazaTab::load()
{
    co_await m_load.restart();
    // The kind is copied, so that the answer is filed under the kind it was asked for.
    const int beType = m_beType;
    // Kind 0 with sections already in the grid refreshes quietly behind them. The other kinds show
    // the spinner on each load, even when the same one is chosen again.
    m_loading = m_grid->sections().isEmpty() || beType != 0;
    present();
    try {
        const QJsonArray groups = co_await PremiumNumberApiService::fetchBeautifulGroup(beType);
        m_grid->setSections(sectionsOf(groups, beType), beType);
        if (beType == 0)
            cachedPlazaGroups() = m_grid->sections();
    } catch (const std::exception& error) {
        // The grid keeps what it had. After a switch to another kind that is nothing, so the empty
        // text appears.
        debugLog("Error loading beautiful numbers: %1", errorText(error));
    }
    m_loading = false;
    present();
}

// While loading only the spinner shows. Afterwards the grid does, joined by the empty text when it
// has no sections. It has to be called after each change of `m_loading` or of the sections.
void NumberPlazaTab::present()
{
    m_spinner->setVisible(m_loading);
    m_grid->setVisible(!m_loading);
    m_empty->setVisible(!m_loading && m_grid->sections().isEmpty());
}

} // namespace ondrel
