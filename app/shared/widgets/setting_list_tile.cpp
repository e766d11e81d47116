/*
 * Provides the rows of a settings page and the card that groups them. The tiles are pressable rows
 * built from a title and optional widgets; the switch tile keeps its checked state and its visible
 * switch in step. The card watches its rows being shown and hidden, so that separators stand only
 * between visible ones.
 */
#include "shared/widgets/setting_list_tile.h"

#include "shared/kit/paint.h"
#include "shared/kit/text.h"
#include "shared/theme/palette.h"

namespace ondrel {

namespace {

constexpr double cardRadius = 15;
constexpr int shadowRoom = 4;

} // namespace

SettingListTile::SettingListTile(const QString& title, Action onTap, const TileOptions& options)
    : Pressable(title, std::move(onTap), cardRadius)
{
    // A widget handed in wins over the icon path, and likewise over the arrow at the other end.
    QWidget* leading = options.leading;
    if (!leading && !options.iconPath.isEmpty())
        leading = new AssetImage(options.iconPath, {22, 22});
    QWidget* trailing = options.trailing;
    if (!trailing && options.showArrow)
        trailing = new Icon("chevron_right", 18, colors::hint);
    auto* label = new Text(title, {15, colors::text, QFont::Medium});
    // The stretch keeps the extra widget right beside the title instead of letting it drift to the
    // far end.
    QWidget* titled = options.afterTitle ? Row{Spacing{6}, label, options.afterTitle, Stretch{}}.toWidget() : label;
    Row{Padding{16, 14}, Spacing{14}, leading, Expanded{titled}, trailing}.attachTo(this);
}

AppSwitchTile::AppSwitchTile(const QString& title, bool value, std::function<void(bool)> onChanged,
                             SwitchTileOptions options)
    : Pressable(
          title, [this, onChanged = std::move(onChanged)] { onChanged(!isChecked()); }, cardRadius),
      m_switch(new Switch(value)),
      m_switchOnlyTaps(options.switchOnlyTaps)
{
    setCheckable(true);
    setChecked(value);
    if (m_switchOnlyTaps) {
        setCursor(Qt::ArrowCursor);
        m_switch->setCursor(Qt::PointingHandCursor);
    }
    Column{Row{Padding{16, 13}, Spacing{12}, Expanded{new Text(title, styles::label.in(options.titleColor))}, m_switch},
           options.showDivider ? divider(Qt::Horizontal, 16, options.dividerColor) : nullptr}
        .attachTo(this);
}

void AppSwitchTile::setValue(bool value)
{
    // A tap works out its value from the checked state while the user sees the switch, so both
    // must change together.
    setChecked(value);
    m_switch->setOn(value);
}

bool AppSwitchTile::hitButton(const QPoint& place) const
{
    // The base class decides for the whole row. Otherwise the switch's box is brought into the
    // tile's coordinates and widened by 6 on each side, so 40 by 24 would take taps in 52 by 36.
    if (!m_switchOnlyTaps)
        return Pressable::hitButton(place);
    // A little room around the small switch.
    return QRect(m_switch->mapTo(this, QPoint()), m_switch->size()).adjusted(-6, -6, 6, 6).contains(place);
}

void AppSwitchTile::paintEvent(QPaintEvent* event)
{
    if (!m_switchOnlyTaps)
        return Pressable::paintEvent(event);
    // No hover shade: it would say that the whole row takes the tap.
    QPainter painter(this);
    // The keyboard focus still has to be visible, so the ring is drawn although the base class's
    // painting is skipped.
    paintFocusRing(painter, rect());
}

SettingGroupCard::SettingGroupCard(const QWidgetList& children, Padding padding, bool showSeparators,
                                   int separatorIndent)
{
    // The extra margin at the bottom keeps the shadow inside the widget, as `paintEvent` takes the
    // card's outline from the contents area.
    setContentsMargins(padding.margins + QMargins(0, 0, 0, shadowRoom));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    Column rows{Padding{1}};
    for (QWidget* child : children) {
        // Null children are skipped, so a caller can leave a row out in place.
        if (!child)
            continue;
        // A separator belongs to the row below it. Testing `m_rows` and not the child's index
        // keeps the first real row free of one, even after null children.
        QWidget* separator = showSeparators && !m_rows.isEmpty() ? divider(Qt::Horizontal, separatorIndent) : nullptr;
        if (separator)
            rows.add(separator);
        rows.add(child);
        child->installEventFilter(this);
        m_rows.append(Entry{child, separator});
    }
    rows.attachTo(this);
    // Rows may already be hidden when they are handed in, and no event would report that.
    placeSeparators();
}

bool SettingGroupCard::eventFilter(QObject*, QEvent* event)
{
    // These events come when a row itself is shown or hidden, even while the card is not on
    // screen.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        placeSeparators();
    return false;
}

void SettingGroupCard::placeSeparators()
{
    // Tells whether a row further up is shown. Of rows A, B and C with B hidden, B's separator
    // goes and C's stays, which leaves one line between A and C; with A hidden, B has none.
    bool above = false;
    for (const auto& [row, separator] : m_rows) {
        // `isVisible` would be false for every row until the card is on screen; `isHidden` asks
        // only about the row itself.
        const bool shown = !row->isHidden();
        if (separator)
            separator->setVisible(above && shown);
        above |= shown;
    }
}

void SettingGroupCard::paintEvent(QPaintEvent*)
{
    using palette::settingListTile::shadow, palette::settingListTile::rimTop;
    QPainter painter(this);
    const QRectF outer = contentsRect();
    QLinearGradient rim(outer.topLeft(), outer.bottomLeft());
    rim.setStops({{0, rimTop}, {1, colors::white.faded(0)}});
    paintShadow(painter, outer.adjusted(1, 2, -1, 0), cardRadius, shadowRoom, shadow);
    fillRounded(painter, outer, cardRadius + 1, colors::card);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(rim, 1.2));
    // The inset of 0.6 is half the pen's width, so the outer edge of the stroke meets the card's
    // edge.
    painter.drawRoundedRect(outer.adjusted(0.6, 0.6, -0.6, -0.6), cardRadius, cardRadius);
}

} // namespace ondrel
