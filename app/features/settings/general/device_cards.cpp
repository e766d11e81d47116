#include "features/settings/general/device_cards.h"

#include "features/settings/general/device_rules.h"
#include "shared/kit/paint.h"

#include <QMouseEvent>

namespace ondrel {

namespace {

constexpr int margin = 16;
constexpr int gap = 6;
constexpr int padding = 14;
constexpr int tileSize = 44;
constexpr TextStyle titleStyle{15, colors::text, QFont::DemiBold};
constexpr TextStyle lineStyle{12, colors::secondaryText};
constexpr TextStyle removeStyle{13, colors::danger, QFont::Medium};
constexpr TextStyle badgeStyle{11, colors::white, QFont::Medium};

/// Where the pieces of one card lie in its row.
struct CardLayout {
    CardLayout(const DeviceCard& device, const QRect& row)
    {
        card = row.adjusted(margin, gap, -margin, -gap);
        const int lineStep = lineHeight(lineStyle) + 4;
        const int textHeight = lineHeight(titleStyle) + 6 + int(device.lines.size()) * lineStep - 4;
        const int inner = std::max(tileSize, textHeight);
        const int top = card.top() + padding;
        tile = QRect(card.left() + padding, top + (inner - tileSize) / 2, tileSize, tileSize);
        const QSize removeSize(textWidth("移除", removeStyle) + 24, 28);
        remove = QRect(QPoint(card.right() - padding - removeSize.width() + 1, top + (inner - removeSize.height()) / 2),
                       removeSize);
        const int left = tile.right() + 13, right = remove.left() - 12;
        int y = top + (inner - textHeight) / 2;
        badgeText = device.thisDevice ? "本机" : device.trusted ? "可信" : QString();
        const int badgeWidth = badgeText.isEmpty() ? 0 : textWidth(badgeText, badgeStyle) + 12;
        const int titleRoom = std::max(0, right - left - (badgeWidth ? badgeWidth + 6 : 0));
        title = QRect(left, y, std::min(textWidth(device.title, titleStyle) + 1, titleRoom), lineHeight(titleStyle));
        if (badgeWidth)
            badge = QRect(title.right() + 7, title.center().y() - 9, badgeWidth, 18);
        y += title.height() + 6;
        for (qsizetype index = 0; index < device.lines.size(); ++index, y += lineStep)
            lines.append(QRect(left, y, std::max(0, right - left), lineHeight(lineStyle)));
        height = inner + 2 * padding + 2 * gap;
    }

    QRect card, tile, title, badge, remove;
    QList<QRect> lines;
    QString badgeText;
    int height = 0;
};

} // namespace

DeviceCards::DeviceCards(std::function<void(const Json&)> onRemove)
    : ItemList("登录设备"), m_onRemove(std::move(onRemove))
{
    viewport()->setMouseTracking(true);
}

void DeviceCards::setOwnCode(const QString& code)
{
    if (std::exchange(m_ownCode, code) != code)
        viewport()->update();
}

QString DeviceCards::keyOf(const Json& record) const
{
    // A record without an id still needs a key of its own.
    return record["id"].optText().value_or(record.encode());
}

int DeviceCards::heightOf(const Json& record) const
{
    return CardLayout(DeviceRules::cardOf(record, m_ownCode), viewport()->rect()).height;
}

void DeviceCards::paintItem(QPainter& painter, const Json& record, const RowState& state)
{
    const DeviceCard device = DeviceRules::cardOf(record, m_ownCode);
    const CardLayout at(device, state.area);
    fillRounded(painter, at.card, 14, colors::card);
    strokeRounded(painter, at.card, 14, state.focused ? colors::primary : colors::divider);
    const ThemeColor ink = device.thisDevice ? colors::primary : colors::secondaryText;
    fillRounded(painter, at.tile, 12, ink.faded(0.12));
    paintIcon(painter, centeredIn(at.tile, {24, 24}), device.icon, ink);
    paintText(painter, at.title, device.title, titleStyle);
    if (!at.badgeText.isEmpty()) {
        fillRounded(painter, at.badge, 9, (device.thisDevice ? colors::primary : colors::success).get());
        paintText(painter, at.badge, at.badgeText, badgeStyle, Qt::AlignHCenter);
    }
    for (qsizetype index = 0; index < at.lines.size(); ++index)
        paintText(painter, at.lines[index], device.lines[index], lineStyle);
    const bool hovered = m_hoveredRemove >= 0 && rowAt(state.area.center()) == m_hoveredRemove;
    fillRounded(painter, at.remove, 14, colors::danger.faded(hovered ? 0.2 : 0.1));
    paintText(painter, at.remove, "移除", removeStyle, Qt::AlignHCenter);
}

QList<PaintedPart> DeviceCards::partsOf(const Json& record, const QRect& area) const
{
    const DeviceCard device = DeviceRules::cardOf(record, m_ownCode);
    const CardLayout at(device, area);
    QList<PaintedPart> parts{{device.title, at.title}};
    if (!at.badgeText.isEmpty())
        parts.append({at.badgeText, at.badge});
    for (qsizetype index = 0; index < at.lines.size(); ++index)
        parts.append({device.lines[index], at.lines[index]});
    parts.append({"移除", at.remove});
    return parts;
}

void DeviceCards::tapped(const Json& record, QPoint place)
{
    const CardLayout at(DeviceRules::cardOf(record, m_ownCode), rowArea(rowAt(place)));
    if (at.remove.adjusted(-4, -6, 4, 6).contains(place))
        m_onRemove(record);
}

void DeviceCards::mouseMoveEvent(QMouseEvent* event)
{
    ItemList::mouseMoveEvent(event);
    const int row = rowAt(event->pos());
    const bool overRemove =
        row >= 0 &&
        CardLayout(DeviceRules::cardOf(items()[row], m_ownCode), rowArea(row)).remove.contains(event->pos());
    hoverRemove(overRemove ? row : -1);
}

bool DeviceCards::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave)
        hoverRemove(-1);
    return ItemList::viewportEvent(event);
}

void DeviceCards::hoverRemove(int row)
{
    if (std::exchange(m_hoveredRemove, row) == row)
        return;
    viewport()->setCursor(row >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    viewport()->update();
}

} // namespace ondrel
