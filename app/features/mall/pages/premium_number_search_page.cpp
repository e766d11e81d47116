/*
 * Searches premium numbers by keyword and kind, and shows either a spinner, the results or an
 * empty text. Typing, choosing a chip and the announcement of a sale all lead to `search`, which
 * restarts one shared task scope, asks the server and lets `present` derive what is visible from
 * the loading flag and the grid. The header picture is painted by the header and again into the
 * frosted pill's cached image, and both calls must match for the blur to line up. Kinds run from
 * -1 for everything to 2, one less than the chip's index.
 */
#include "features/mall/pages/premium_number_search_page.h"

#include "core/common/log.h"
#include "core/media/blur.h"
#include "features/mall/widgets/number_grid.h"
#include "shared/kit/fields.h"
#include "shared/kit/paint.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/theme/palette.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainterPath>

using namespace std::chrono_literals;

namespace ondrel {

namespace ink = palette::premiumNumberSearchPage;
namespace gold = palette::numberGrid;

namespace {

/// The brown header with its picture, which the frosted field blurs.
class SearchHeader : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        paintNumberBanner(painter, rect(), 0);
    }
};

/// A pill that shows the header behind it blurred, under a faint white fill and a thin white rim.
class FrostedPill : public QWidget {
public:
    explicit FrostedPill(QWidget* header) : m_header(header) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        // Half a pixel in on each side, so that the thin rim lies inside the widget instead of
        // being cut at its edge.
        const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath pill;
        pill.addRoundedRect(area, area.height() / 2, area.height() / 2);
        {
            // The clip is meant for the blurred picture alone; it is lifted before the rim is
            // drawn, which would otherwise lose its outer half.
            const PainterSaver saver(painter);
            painter.setClipPath(pill);
            painter.drawImage(0, 0, backdrop());
        }
        fillRounded(painter, area, area.height() / 2, ink::frostFill);
        strokeRounded(painter, area, area.height() / 2, ink::frostRim);
    }

private:
    /// What lies behind the pill, blurred; made again only when the pill moves, grows or the theme changes.
    const QImage& backdrop()
    {
        const QPoint offset = mapTo(m_header, QPoint());
        // Lists what the picture depends on, the pill's place in the header included. Anything new
        // that changes the banner's look must join this key, or an old blur stays on screen.
        const auto key = std::tuple(size(), offset, m_header->size(), Theme::revision().get(), devicePixelRatioF());
        if (key != m_key) {
            m_key = key;
            // Allocated in device pixels and then given the ratio, so the drawing below can keep
            // logical coordinates: a pill of 300 by 44 at ratio 2 gets 600 by 88 pixels.
            QImage behind(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
            behind.setDevicePixelRatio(devicePixelRatioF());
            behind.fill(Qt::transparent);
            SmoothPainter painter(&behind);
            // Shifts the header so that the part behind the pill lands at the image's corner: for
            // a pill at (52, 12) the banner is drawn from (-52, -12).
            painter.translate(-offset);
            paintNumberBanner(painter, m_header->rect(), 0);
            // The painter is still in scope here, so it is ended by hand before the blur reads the
            // image.
            painter.end();
            m_blurred = blurred(behind, 10);
        }
        return m_blurred;
    }

    // Must be an ancestor of the pill, as `mapTo` requires.
    QWidget* m_header;
    // A default QSize is invalid, (-1, -1), which differs from the size of a widget on screen, so
    // the first paint builds the image.
    std::tuple<QSize, QPoint, QSize, int, double> m_key;
    QImage m_blurred;
};

constexpr int chipHeight = 32;
constexpr int chipGap = 10;
constexpr TextStyle chipStyle{13, ink::chipInk};
// The order carries meaning: the chip at index i stands for kind i - 1, from "全部" at -1 to "会议靓号"
// at 2.
const QStringList chipNames{"全部", "个人靓号", "群组靓号", "会议靓号"};

} // namespace

/// The kind chips, in a row that the mouse drags sideways when it is wider than its room.
class NumberChipRow : public QWidget, public PaintedParts {
public:
    explicit NumberChipRow(int selected, std::function<void(int)> onTap)
        : m_selected(selected), m_onTap(std::move(onTap))
    {
        setFixedHeight(chipHeight);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setAccessibleName("靓号类型");
    }

    /// `beType` -1 is "全部".
    void select(int beType)
    {
        // Keeps the kind that is left, so that `paintEvent` can fade its gold out while the new
        // chip's fades in. It does not call `m_onTap`, so the page can call it from its own tap
        // handler without a loop.
        m_before = std::exchange(m_selected, beType);
        m_fade.jumpTo(0);
        m_fade.animateTo(1, 200ms);
    }

    QList<PaintedPart> paintedParts() const override
    {
        QList<PaintedPart> parts;
        // Each area is cut to the visible row; a chip scrolled out of sight keeps its entry, with
        // an empty rectangle.
        for (int index = 0; index < chipNames.size(); ++index)
            parts.append({chipNames[index], chipArea(index).toAlignedRect() & rect()});
        return parts;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        for (int index = 0; index < chipNames.size(); ++index) {
            const QRectF chip = chipArea(index).adjusted(0.5, 0.5, -0.5, -0.5);
            const int beType = index - 1;
            // How golden the chip is. With the fade at 0.25 the newly chosen chip has 0.25, the
            // one left behind 0.75 and the others 0.
            const double share = beType == m_selected ? m_fade.value() : beType == m_before ? 1 - m_fade.value() : 0;
            fillRounded(painter, chip, chipHeight / 2.0, ink::chipFill);
            strokeRounded(painter, chip, chipHeight / 2.0, ink::chipRim);
            painter.setOpacity(share);
            fillRounded(painter, chip, chipHeight / 2.0, QBrush(plazaGold(chip)));
            strokeRounded(painter, chip, chipHeight / 2.0, gold::deep, 1.2);
            painter.setOpacity(1);
            // The label is drawn once at full opacity in a mixed colour, so it stays readable
            // during the fade; its weight changes in one step past the half.
            const TextStyle style{chipStyle.size, ThemeColor(mix(chipStyle.color, gold::brownInk, share).rgba()),
                                  share > 0.5 ? QFont::Bold : QFont::Normal};
            paintText(painter, chip, chipNames[index], style, Qt::AlignHCenter);
            if (hasFocus() && beType == m_selected)
                strokeRounded(painter, chip.adjusted(-1, -1, 1, 1), chipHeight / 2.0, colors::primary, 2);
        }
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        // Moves are measured from this point and this offset rather than from the last move, so
        // clamping at the ends does not make the row drift away from the pointer.
        m_pressAt = event->position().toPoint();
        m_pressOffset = m_offset;
        m_dragging = false;
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!(event->buttons() & Qt::LeftButton))
            return;
        const int by = event->position().toPoint().x() - m_pressAt.x();
        // Once past 4 pixels the gesture stays a drag until the next press, even if the pointer
        // comes back, and its release is then not taken as a tap.
        m_dragging = m_dragging || std::abs(by) > 4;
        if (m_dragging)
            scrollTo(m_pressOffset - by);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton || m_dragging)
            return;
        // The chip under the release point counts; a release in the gap between two chips does
        // nothing.
        for (int index = 0; index < chipNames.size(); ++index)
            if (chipArea(index).contains(event->position()))
                return m_onTap(index - 1);
    }

    void wheelEvent(QWheelEvent* event) override
    {
        const QPoint delta = event->angleDelta();
        // An ordinary wheel notch of 120 moves the row by 30 pixels. A sideways delta wins over a
        // vertical one.
        scrollTo(m_offset - (delta.x() != 0 ? delta.x() : delta.y()) / 4);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // Clamped at both ends: Left on "全部" asks for -1 again, which the page's `choose` ignores.
        if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)
            m_onTap(std::clamp(m_selected + (event->key() == Qt::Key_Left ? -1 : 1), -1, 2));
        else
            QWidget::keyPressEvent(event);
    }

    // The focus ring is part of `paintEvent`, so gaining or losing focus needs a repaint.
    void focusInEvent(QFocusEvent*) override { update(); }
    void focusOutEvent(QFocusEvent*) override { update(); }

private:
    // Measured in bold for chosen and unchosen chips alike, so the row does not shift when the
    // weight changes.
    static int chipWidth(int index) { return textWidth(chipNames[index], chipStyle.bold()) + 32; }

    QRectF chipArea(int index) const
    {
        // Places a chip by adding up those before it. With an offset of 20 and a first chip 58
        // wide, the second starts at -20 + 58 + 10 = 48.
        int left = -m_offset;
        for (int before = 0; before < index; ++before)
            left += chipWidth(before) + chipGap;
        return {double(left), 0, double(chipWidth(index)), double(chipHeight)};
    }

    void scrollTo(int offset)
    {
        // `chipArea` has the scroll already taken off, so adding the offset back gives the full
        // width of the chips. Chips of 420 in a row of 360 allow offsets from 0 to 60; chips that
        // fit allow only 0.
        const int room = int(chipArea(int(chipNames.size()) - 1).right()) + m_offset - width();
        m_offset = std::clamp(offset, 0, std::max(0, room));
        update();
    }

    int m_selected;
    // Matches no chip, so nothing fades out before the first choice.
    int m_before = -2;
    std::function<void(int)> m_onTap;
    // Starts at 1, so the initial chip is fully gold without an animation.
    Tween m_fade{this, 1};
    int m_offset = 0;
    int m_pressOffset = 0;
    QPoint m_pressAt;
    bool m_dragging = false;
};

// `m_chips` is built from `m_beType`, which therefore has to stay declared before it.
PremiumNumberSearchPage::PremiumNumberSearchPage(std::optional<int> beType)
    : m_beType(beType.value_or(-1)),
      m_field(new TextField("搜索2-5位靓号", {.style = TextStyle{15, colors::white}, .fill = colors::none})),
      m_clear(new IconButton(
          "cancel", "清除", [this] { m_field->setText({}); }, 18, colors::white.faded(0.7))),
      m_chips(new NumberChipRow(m_beType, [this](int kind) { choose(kind); })),
      m_title(new Text({}, TextStyle{15, colors::text, QFont::Bold})),
      m_grid(new NumberGrid({.card = colors::none})),
      m_spinner(new Spinner(28, gold::deep))
{
    m_results = new Surface({colors::card, 16}, Column{new ScrollView(Column{Padding{12}, m_grid, Stretch{}})});
    m_empty = numberEmptyState("未找到匹配的靓号", styles::secondary, "hourglass_empty");
    setBody(Column{
        header(),
        Row{Padding{16, 16, 16, 12}, Spacing{10}, Stretch{},
            Aligned{sized(divider(Qt::Horizontal, 0, colors::outline), 24, 1), Qt::AlignVCenter}, m_title,
            Aligned{sized(divider(Qt::Horizontal, 0, colors::outline), 24, 1), Qt::AlignVCenter}, Stretch{}},
        Expanded{Column{Padding{16, 0, 16, 16}, m_results, Aligned{m_spinner, Qt::AlignHCenter}, m_empty, Stretch{}}
                     .toWidget()}});
    m_field->changed.listen(this, [this](const QString& text) {
        m_keyword = text.trimmed();
        search();
    });
    m_field->editor()->setFocus();
    // A sale repeats the search with the current keyword and kind instead of removing a tile in
    // place.
    PremiumNumberApiService::numberSold().listen(this, [this] { search(); });
    search();
}

// The pill is given the header as its backdrop and also ends up inside it through the layout; its
// `mapTo` relies on both.
QWidget* PremiumNumberSearchPage::header()
{
    auto* header = new SearchHeader;
    auto* field = new FrostedPill(header);
    field->setFixedHeight(44);
    Row{Padding{16, 0, 8, 0}, Spacing{8}, new Icon("search", 20, colors::white.faded(0.8)), Expanded{m_field}, m_clear}
        .attachTo(field);
    auto* back = new IconButton("arrow_back_ios_new", "返回", [this] { ResponsiveUtil::pop(this); }, 20, colors::white);
    Column{Padding{8, 12, 16, 14}, Spacing{12}, Row{Spacing{4}, back, Expanded{field}},
           Row{Padding{8, 0, 0, 0}, m_chips}}
        .attachTo(header);
    return header;
}

void PremiumNumberSearchPage::choose(int beType)
{
    // Choosing the current kind again neither restarts the fade nor asks the server.
    if (beType == m_beType)
        return;
    m_beType = beType;
    m_chips->select(beType);
    search();
}

Task<> PremiumNumberSearchPage::search()
{
    // Comes before any state is touched: an older run still waiting for its answer must not fill
    // the grid or clear the loading flag of this one.
    co_await m_search.restart();
    m_loading = true;
    present();
    try {
        // "全部" is sent as no kind at all, and an empty keyword is passed on as it is.
        const Json page = co_await PremiumNumberApiService::fetchBeautifulPage(
            m_beType == -1 ? std::nullopt : std::optional(m_beType), {}, m_keyword);
        m_grid->setSections({sectionOfPage(page)}, std::max(m_beType, 0));
    } catch (const std::exception& error) {
        // The grid keeps the tiles it had, so `present` shows those again, or the empty text if
        // there were none.
        debugLog("Error performing search: %1", errorText(error));
    }
    m_loading = false;
    present();
}

void PremiumNumberSearchPage::present()
{
    // Works from the state alone, so it must run after each change of the keyword, the loading
    // flag or the grid. Results and empty text exclude each other, and both give way to the
    // spinner.
    m_title->setText(m_keyword.isEmpty() ? "热门推荐" : "搜索结果");
    m_clear->setVisible(!m_keyword.isEmpty());
    m_spinner->setVisible(m_loading);
    m_results->setVisible(!m_loading && !m_grid->hasNoTiles());
    m_empty->setVisible(!m_loading && m_grid->hasNoTiles());
}

} // namespace ondrel
